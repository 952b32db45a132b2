#pragma once
#include "ui/Object.h"

#include <string>

namespace ui {

// Something the user is doing that the system may offer again (search, suggestions). Making it
// current is traced ("activity <type> <title>").
class UserActivity : public Object {
public:
    explicit UserActivity(std::string activityType) : type_(std::move(activityType)) {}

    const std::string& activityType() const { return type_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    bool isEligibleForSearch() const { return search_; }
    void setEligibleForSearch(bool e) { search_ = e; }
    bool isEligibleForPrediction() const { return prediction_; }
    void setEligibleForPrediction(bool e) { prediction_ = e; }

    void becomeCurrent();
    bool isCurrent() const;
    // The process's current activity, if any.
    static std::shared_ptr<UserActivity> current();

private:
    std::string type_;
    std::string title_;
    bool search_ = false;
    bool prediction_ = false;
};

}  // namespace ui
