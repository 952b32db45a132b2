#pragma once
#include "appintents/AppIntent.h"
#include "appintents/AppShortcut.h"
#include "appintents/LocalizedStringResource.h"
#include "appintents/TextPiece.h"

#include <functional>
#include <string>
#include <vector>

namespace appintents {

// How the system turns a deliverable's texts into what it shows: the application's name and its string
// table in the device's language.
struct TextLookup {
    std::string applicationName;
    std::function<std::string(const LocalizedStringResource&)> text;
};

// Every sentence that runs the shortcut, phrase by phrase: the application name filled in and each
// parameter by the title of each of its supported values, in their order.
std::vector<std::string> spokenPhrases(const AppShortcut& shortcut, const TextLookup& lookup);

// The summary as the shortcut editor shows it for `intent`, each parameter by its current value's title.
std::string summaryText(const ParameterSummary& summary, AppIntent& intent, const TextLookup& lookup);

}  // namespace appintents
