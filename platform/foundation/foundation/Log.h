#pragma once
#include "foundation/Value.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace foundation {

// One argument of a log line: "%@" takes anything (a value's description), "%i"/"%d"/"%ld" an
// integer, "%f" (with an optional precision) a real.
class LogArg {
public:
    LogArg(std::string_view s) : v_(std::string(s)) {}
    LogArg(const std::string& s) : v_(s) {}
    LogArg(const char* s) : v_(std::string(s)) {}
    LogArg(int i) : v_(static_cast<std::int64_t>(i)) {}
    LogArg(long i) : v_(static_cast<std::int64_t>(i)) {}
    LogArg(long long i) : v_(static_cast<std::int64_t>(i)) {}
    LogArg(double d) : v_(d) {}
    LogArg(float f) : v_(static_cast<double>(f)) {}
    LogArg(const Value& v) : v_(v.description()) {}

    std::string text() const;
    std::int64_t integer() const;
    double real() const;

private:
    std::variant<std::string, std::int64_t, double> v_;
};

// Formats a line the way the phone's log call does for the conversions above; "%%" is a percent sign.
std::string formatLog(std::string_view format, std::initializer_list<LogArg> args = {});

// Writes a log line to the current process's trace ("log <text>").
void log(std::string_view format, std::initializer_list<LogArg> args = {});

}  // namespace foundation
