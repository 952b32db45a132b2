#include "Scenario.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace torchlet {

std::string expandEnvironment(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto close = text.compare(i, 2, "${") == 0 ? text.find('}', i + 2) : std::string::npos;
        if (close == std::string::npos) {
            out += text[i++];
            continue;
        }
        const std::string name = text.substr(i + 2, close - i - 2);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (!value) throw ScenarioError("${" + name + "} is not set in the environment");
        out += value;
        i = close + 1;
    }
    return out;
}

std::optional<Command> parseLine(const std::string& text, int line) {
    std::string body = expandEnvironment(text.substr(0, text.find('#')));
    std::istringstream in(body);
    Command c;
    c.line = line;
    if (!(in >> c.verb)) return std::nullopt;
    for (std::string w; in >> w;) c.words.push_back(w);
    return c;
}

std::vector<std::pair<std::string, std::string>> Command::keyValues() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& w : words) {
        auto eq = w.find('=');
        if (eq == std::string::npos || eq == 0) throw ScenarioError("'" + w + "' is not KEY=VALUE");
        out.emplace_back(w.substr(0, eq), w.substr(eq + 1));
    }
    return out;
}

void Command::expectWords(std::size_t n, const char* usage) const {
    if (words.size() != n) throw ScenarioError(std::string("usage: ") + usage);
}

bool parseBool(const std::string& value, const std::string& what) {
    if (value == "on" || value == "true" || value == "yes") return true;
    if (value == "off" || value == "false" || value == "no") return false;
    throw ScenarioError(what + " takes on or off, not '" + value + "'");
}

double parseNumber(const std::string& value, const std::string& what) {
    char* end = nullptr;
    double d = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !std::isfinite(d)) throw ScenarioError(what + " takes a number, not '" + value + "'");
    return d;
}

}  // namespace torchlet
