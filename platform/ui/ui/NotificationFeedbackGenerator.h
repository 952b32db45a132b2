#pragma once

namespace ui {

enum class NotificationFeedbackType { success, warning, error };

// The pattern for an outcome; traced "haptic notification <type>".
class NotificationFeedbackGenerator {
public:
    void prepare() {}
    void notificationOccurred(NotificationFeedbackType type);
};

}  // namespace ui
