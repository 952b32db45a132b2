/*
 * Turns a printf-like format and typed arguments into a log line and sends it to the current
 * process's trace. LogArg holds a string, integer or real and converts on demand; formatLog walks
 * the format once, taking arguments left to right for each recognised conversion and copying all
 * else literally.
 */
#include "foundation/Log.h"

#include "foundation/Process.h"

#include <cstdio>

namespace foundation {

std::string LogArg::text() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto i = std::get_if<std::int64_t>(&v_)) return std::to_string(*i);
    char buf[64];
    // Reals use %g, so 0.5 gives "0.5" and 1e20 gives "1e+20".
    std::snprintf(buf, sizeof buf, "%g", std::get<double>(v_));
    return buf;
}

std::int64_t LogArg::integer() const {
    if (auto i = std::get_if<std::int64_t>(&v_)) return *i;
    // A real is truncated toward zero (2.9 gives 2); a string gives 0.
    if (auto d = std::get_if<double>(&v_)) return static_cast<std::int64_t>(*d);
    return 0;
}

double LogArg::real() const {
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    return 0;
}

std::string formatLog(std::string_view format, std::initializer_list<LogArg> args) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A lone '%' as the last character is kept as text.
        if (c != '%' || i + 1 == format.size()) {
            out.push_back(c);
            continue;
        }
        std::size_t j = i + 1;
        if (format[j] == '%') {
            out.push_back('%');
            i = j;
            continue;
        }
        // Optional precision such as "%.2f" or "%0.f".
        std::size_t specStart = j;
        while (j < format.size() && (format[j] == '.' || (format[j] >= '0' && format[j] <= '9'))) ++j;
        while (j < format.size() && format[j] == 'l') ++j;
        // A spec that runs off the end, such as a trailing "%.2", is copied as it stands.
        if (j == format.size()) {
            out.append(format.substr(i));
            break;
        }
        char conv = format[j];
        // Unknown conversions, or ones with no argument left, stay in the output verbatim and take
        // no argument.
        if (next == args.end() || (conv != '@' && conv != 'i' && conv != 'd' && conv != 'f')) {
            out.append(format.substr(i, j - i + 1));
            i = j;
            continue;
        }
        const LogArg& arg = *next++;
        if (conv == '@') {
            out.append(arg.text());
        } else if (conv == 'f') {
            // For "%.2f" with 3.14159 the spec is rebuilt as "%.2f", any 'l' dropped, giving
            // "3.14".
            std::string spec = "%" + std::string(format.substr(specStart, j - specStart));
            while (!spec.empty() && spec.back() == 'l') spec.pop_back();
            spec.push_back('f');
            char buf[128];
            std::snprintf(buf, sizeof buf, spec.c_str(), arg.real());
            out.append(buf);
        } else {
            out.append(std::to_string(arg.integer()));
        }
        i = j;
    }
    return out;
}

void log(std::string_view format, std::initializer_list<LogArg> args) {
    Process::current().trace().emit("log", formatLog(format, args));
}

}  // namespace foundation
