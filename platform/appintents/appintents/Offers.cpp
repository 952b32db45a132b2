/*
 * Expands text pieces into sentences: fill builds every combination of words piece by piece, and
 * the two public functions choose whether a parameter gives all its supported values' titles or
 * only its current one.
 */
#include "appintents/Offers.h"

#include <type_traits>

namespace appintents {

namespace {

// Each piece appended to every text so far; a parameter multiplies the texts by the values it shows.
std::vector<std::string> fill(const std::vector<TextPiece>& pieces, AppIntent& intent, const TextLookup& lookup,
                              bool everyValue) {
    // Starts with one empty text so the first piece's words become the first texts; with no pieces
    // the result is one empty string.
    std::vector<std::string> texts{""};
    for (const auto& piece : pieces) {
        std::vector<std::string> words;
        std::visit(
            [&](const auto& p) {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, std::string>) {
                    words.push_back(p);
                } else if constexpr (std::is_same_v<P, ApplicationNameToken>) {
                    words.push_back(lookup.applicationName);
                } else {
                    AnyIntentParameter* parameter = p.on(intent);
                    if (!parameter) return;
                    if (!everyValue) words.push_back(lookup.text(parameter->current().display.title));
                    else
                        for (const auto& v : parameter->supportedValues()) words.push_back(lookup.text(v.display.title));
                }
            },
            piece.value());
        if (words.empty()) continue;  // a parameter the intent does not have shows nothing
        std::vector<std::string> next;
        // Cross product: texts ["Turn on "] and words ["red", "blue"] give ["Turn on red", "Turn
        // on blue"]; a parameter with no supported values also leaves the texts as they are.
        for (const auto& text : texts)
            for (const auto& word : words) next.push_back(text + word);
        texts = std::move(next);
    }
    return texts;
}

}  // namespace

std::vector<std::string> spokenPhrases(const AppShortcut& shortcut, const TextLookup& lookup) {
    std::vector<std::string> out;
    // A shortcut without an intent offers no phrases.
    if (!shortcut.intent) return out;
    for (const auto& phrase : shortcut.phrases)
        for (auto& text : fill(phrase.pieces, *shortcut.intent, lookup, true)) out.push_back(std::move(text));
    return out;
}

std::string summaryText(const ParameterSummary& summary, AppIntent& intent, const TextLookup& lookup) {
    auto texts = fill(summary.pieces, intent, lookup, false);
    // With at most one word per piece, fill yields exactly one text here.
    return texts.empty() ? std::string() : texts.front();
}

}  // namespace appintents
