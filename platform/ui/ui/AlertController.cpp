/*
 * Implements the alert: it is presented over full screen, a button is answered by its title, and
 * it supplies the text for its trace and inspector lines.
 */
#include "ui/AlertController.h"

namespace ui {

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : title_(std::move(title)), message_(std::move(message)), style_(style) {
    setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
}

bool AlertController::answer(const std::string& title) {
    for (const auto& a : actions_) {
        if (a.title != title) continue;
        // keep holds the alert alive through dismiss. chosen is a copy of the action because the
        // handler runs after the dismissal.
        auto keep = self<AlertController>();
        AlertAction chosen = a;
        dismiss(false);
        if (chosen.handler) chosen.handler(chosen);
        return true;
    }
    // An unknown title returns false, and when titles repeat the first match wins.
    return false;
}

std::vector<std::string> AlertController::buttonTitles() const {
    std::vector<std::string> titles;
    for (const auto& a : actions_) titles.push_back(a.title);
    return titles;
}

std::string AlertController::traceText() const {
    std::string buttons;
    // For example, title "Delete?", message "Sure?" and buttons OK and Cancel give "Delete? |
    // Sure? | OK, Cancel".
    for (const auto& a : actions_) buttons += (buttons.empty() ? "" : ", ") + a.title;
    return title_ + " | " + message_ + " | " + buttons;
}

void AlertController::describeState(std::vector<std::string>& words) const { words.push_back("alert=\"" + title_ + "\""); }

}  // namespace ui
