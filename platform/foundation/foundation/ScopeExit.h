#pragma once
#include <utility>

namespace foundation {

// Runs `fn` when the scope ends, by return or by exception: state pushed for a scope is popped again.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F fn) : fn_(std::move(fn)) {}
    ~ScopeExit() { fn_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F fn_;
};

}  // namespace foundation
