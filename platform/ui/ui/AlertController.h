/*
 * Declares the alert controller, which is both a view controller and Answerable. Title, message
 * and style are fixed at construction, and only the actions grow. Actions keep the order they were
 * added in, which is the order of the button titles and of the trace text. Answering a title
 * dismisses the alert first and then runs that action's handler.
 */
#pragma once
#include "ui/AlertAction.h"
#include "ui/Answerable.h"
#include "ui/ViewController.h"

#include <string>
#include <vector>

namespace ui {

enum class AlertControllerStyle { actionSheet, alert };

// A system alert. Presenting it traces "alert <title> | <message> | <button>, <button>"; answering
// dismisses it and then runs the chosen action's handler.
class AlertController : public ViewController, public Answerable {
public:
    AlertController(std::string title, std::string message, AlertControllerStyle style);

    const std::string& title() const override { return title_; }
    const std::string& message() const { return message_; }
    AlertControllerStyle preferredStyle() const { return style_; }
    // Titles are not checked for duplicates, and answer takes the first action whose title
    // matches.
    void addAction(AlertAction action) { actions_.push_back(std::move(action)); }
    const std::vector<AlertAction>& actions() const { return actions_; }

    std::vector<std::string> buttonTitles() const override;
    bool answer(const std::string& title) override;
    std::string traceKind() const override { return "alert"; }
    std::string traceText() const override;
    std::string inspectorName() const override { return "Alert"; }
    void describeState(std::vector<std::string>& words) const override;

private:
    std::string title_, message_;
    AlertControllerStyle style_;
    std::vector<AlertAction> actions_;
};

}  // namespace ui
