#pragma once
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace torchlet {

// A scenario line the simulator cannot take; the message names the reason, the caller adds file and line.
// Control characters in it (a NUL inside a word) and bytes that are no UTF-8 are shown escaped, so the
// message is one line and never cut short.
class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const std::string& what);
};

// One scenario line: a verb and its words, blanks between them; a word that starts with "#" starts a
// comment (a "#" inside a word, as in a link's fragment, is part of the word).
struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;

    // The words of the form KEY=VALUE, in order; any other word is an error.
    std::vector<std::pair<std::string, std::string>> keyValues() const;
    // Exactly `n` plain words, else an error naming the usage.
    void expectWords(std::size_t n, const char* usage) const;
};

// Reads the next scenario line, without its end; false at the end of the input (or when it cannot be read:
// see `in.bad()`). A line longer than kLongestLine is an error: a file with no line ends (/dev/zero, say)
// would otherwise fill memory. With `skipRest` the rest of that line is read and dropped first (at a
// terminal, where the session goes on after it).
constexpr std::size_t kLongestLine = 1 << 20;
bool readLine(std::istream& in, std::string& text, bool skipRest = false);

// Nothing for a blank or comment-only line. ${NAME} is replaced by the environment variable NAME
// (the address of a loopback server, say); an unset one is an error.
std::optional<Command> parseLine(const std::string& text, int line);
std::string expandEnvironment(const std::string& text);

bool parseBool(const std::string& value, const std::string& what);  // on/off, true/false, yes/no
double parseNumber(const std::string& value, const std::string& what);

// The choice `value` names among `choices`, else an error listing them ("camera takes none|torch, not 'x'").
template <class E>
E parseChoice(const std::string& key, const std::string& value, const std::map<std::string, E>& choices) {
    auto it = choices.find(value);
    if (it != choices.end()) return it->second;
    std::string names;
    for (const auto& [name, e] : choices) names += (names.empty() ? "" : "|") + name;
    throw ScenarioError(key + " takes " + names + ", not '" + value + "'");
}

}  // namespace torchlet
