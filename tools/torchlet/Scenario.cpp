/*
 * Turns scenario text into commands. readLine takes one line at a time in bounded pieces.
 * parseLine cuts off the comment, expands ${NAME} from the environment and splits the rest into a
 * verb and words. The Command helpers and parse functions then check those words. Every refusal is
 * a ScenarioError, whose message is made printable as it is constructed.
 */
#include "Scenario.h"

#include "foundation/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>

namespace torchlet {

namespace {

// Where a comment starts: the first "#" that starts a word.
std::size_t commentStart(const std::string& text) {
    // Example: in "open x#y # note" the first "#" follows "x" and is skipped; the second follows a
    // blank and starts the comment.
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1))
        if (at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]))) return at;
    return std::string::npos;
}

}  // namespace

ScenarioError::ScenarioError(const std::string& what) : std::runtime_error(foundation::printable(what)) {}

bool readLine(std::istream& in, std::string& text, bool skipRest) {
    text.clear();
    // In pieces, so that a line without an end is refused before it is large.
    char piece[4096];
    for (;;) {
        in.getline(piece, sizeof piece);
        // gcount includes the line's end when getline took one, which the append below subtracts.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) return false;
        // Without a failure the line's end was taken (and counted), unless the input ended first.
        const bool ended = !in.fail();
        // Nothing was taken and the input is over: earlier full pieces, if any, form a last line
        // without an end, and an empty text means no line was left.
        if (!ended && in.eof()) return !text.empty();  // an input ending in a line without its end, or none left
        // Example: for "tap x\n" getline counts 6 characters, the newline among them, so 5 are
        // kept; a last line that stops at the end of input had no newline counted, so all of it is
        // kept.
        text.append(piece, ended && !in.eof() ? got - 1 : got);
        // Checked after each piece, so at most one piece beyond the limit is ever held.
        if (text.size() > kLongestLine) {
            // Only when the line's end has not been reached yet: the rest of the long line is
            // dropped so that the next read starts on a fresh line rather than in its middle.
            if (skipRest && !ended) in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            throw ScenarioError("the line is longer than " + std::to_string(kLongestLine >> 20) + " MiB");
        }
        if (ended) return true;
        // The piece was full: the line goes on.
        in.clear(in.rdstate() & ~std::ios::failbit);
    }
}

std::string expandEnvironment(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Example: "open ${HOST}/a" with HOST=h gives "open h/a". A "${" with no "}" after it is
        // copied as it stands, together with everything after it.
        const auto open = text.find("${", i);
        const auto close = open == std::string::npos ? std::string::npos : text.find('}', open + 2);
        if (close == std::string::npos) {
            out.append(text, i);
            break;
        }
        out.append(text, i, open - i);
        i = open;
        const std::string name = text.substr(i + 2, close - i - 2);
        // An empty name, as in "${}", is treated as unset and refused.
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (!value) throw ScenarioError("${" + name + "} is not set in the environment");
        out += value;
        i = close + 1;
    }
    return out;
}

std::optional<Command> parseLine(const std::string& text, int line) {
    // The comment is cut off before expansion, so a "#" that a variable's value brings in stays
    // part of a word.
    const std::string expanded = expandEnvironment(text.substr(0, commentStart(text)));
    auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
    Command c;
    c.line = line;
    for (auto at = expanded.begin(); at != expanded.end();) {
        const auto start = std::find_if_not(at, expanded.end(), blank);
        at = std::find_if(start, expanded.end(), blank);
        // Only trailing blanks were left when start meets at, so the loop ends.
        if (start == at) break;
        if (c.verb.empty()) c.verb.assign(start, at);
        else c.words.emplace_back(start, at);
    }
    if (c.verb.empty()) return std::nullopt;
    return c;
}

std::vector<std::pair<std::string, std::string>> Command::keyValues() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& w : words) {
        auto eq = w.find('=');
        // A word with no "=" or starting with one is refused. "a=" gives an empty value, and
        // "a=b=c" gives key "a" and value "b=c", since only the first "=" splits.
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
    // end must reach the terminator, so "1x" is refused; NaN and infinities, which strtod accepts,
    // are refused too.
    if (value.empty() || *end != '\0' || !std::isfinite(d)) throw ScenarioError(what + " takes a number, not '" + value + "'");
    return d;
}

}  // namespace torchlet
