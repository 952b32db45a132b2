#pragma once

namespace ui {

enum class ImpactStyle { light, medium, heavy };

// A tap felt in the hand; traced "haptic impact <style>".
class ImpactFeedbackGenerator {
public:
    explicit ImpactFeedbackGenerator(ImpactStyle style = ImpactStyle::medium) : style_(style) {}
    void prepare() {}
    void impactOccurred();

private:
    ImpactStyle style_;
};

}  // namespace ui
