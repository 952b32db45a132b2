#pragma once
#include "ui/Error.h"

#include <exception>
#include <expected>
#include <functional>
#include <future>
#include <string>

namespace intents {

// The asynchronous form of a handler method: its answer, or the failure as a HandlerFailure from get().
template <class T>
using Async = std::future<T>;

struct HandlerFailure : std::exception {
    explicit HandlerFailure(ui::Error e) : error(std::move(e)) {}
    const char* what() const noexcept override { return error.localizedDescription.c_str(); }
    ui::Error error;
};

// A handler method is declared twice, with a callback and as an asynchronous operation; an adopter
// supplies one, and the default of each answers through the other. When neither is supplied the two
// defaults would call each other for ever: the second default notices and answers `neitherSupplied`.
class HandlerForms {
public:
    template <class T>
    using Answer = std::expected<T, ui::Error>;

    // The callback form's default: runs the asynchronous form and hands its answer on.
    template <class T>
    static void callbackThroughAsync(const std::function<Async<T>()>& asyncForm, const std::function<void(Answer<T>)>& deliver) {
        if (bridging_) return deliver(std::unexpected(neitherSupplied()));
        Async<T> future = run([&] { return asyncForm(); });
        try {
            deliver(future.get());
        } catch (const HandlerFailure& failure) {
            deliver(std::unexpected(failure.error));
        }
    }

    // The asynchronous form's default: runs the callback form and keeps its answer.
    template <class T>
    static Async<T> asyncThroughCallback(const std::function<void(std::function<void(Answer<T>)>)>& callbackForm) {
        auto promise = std::make_shared<std::promise<T>>();
        auto future = promise->get_future();
        auto keep = [promise](Answer<T> answer) {
            if (answer) promise->set_value(std::move(*answer));
            else promise->set_exception(std::make_exception_ptr(HandlerFailure(answer.error())));
        };
        if (bridging_) keep(std::unexpected(neitherSupplied()));
        else run([&] { callbackForm(keep); });
        return future;
    }

private:
    template <class F>
    static decltype(auto) run(F&& f) {
        struct Flag {
            Flag() { bridging_ = true; }
            ~Flag() { bridging_ = false; }
        } flag;
        return f();
    }
    static ui::Error neitherSupplied() { return {"the handler supplies neither form of the method"}; }

    static inline thread_local bool bridging_ = false;
};

}  // namespace intents
