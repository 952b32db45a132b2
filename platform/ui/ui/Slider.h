/*
 * A slider holds a float value with its bounds, plus three maps of thumb and track images keyed by
 * control state. Setting an image for a state overwrites that state's entry. A getter returns
 * nothing for a state that was never set, and there is no fallback from one state to another. The
 * value always stays clamped to the current bounds.
 */
#pragma once
#include "ui/Control.h"
#include "ui/Image.h"

#include <map>
#include <optional>

namespace ui {

// A slider between a minimum and a maximum; values outside are taken to the nearer end.
class Slider : public Control {
public:
    using Control::Control;

    float value() const { return value_; }
    void setValue(float v, bool animated = false);
    float minimumValue() const { return min_; }
    float maximumValue() const { return max_; }
    // Also brings the value into the new range.
    void setRange(float minimum, float maximum);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool c) { continuous_ = c; }

    // Setting the same state again replaces the earlier image.
    void setThumbImage(Image image, ControlState state) { thumbs_[state] = std::move(image); }
    void setMinimumTrackImage(Image image, ControlState state) { minTracks_[state] = std::move(image); }
    void setMaximumTrackImage(Image image, ControlState state) { maxTracks_[state] = std::move(image); }
    // Only an exact state key matches; an image set for the normal state is not returned for other
    // states.
    std::optional<Image> thumbImage(ControlState state) const { return find(thumbs_, state); }
    std::optional<Image> minimumTrackImage(ControlState state) const { return find(minTracks_, state); }
    std::optional<Image> maximumTrackImage(ControlState state) const { return find(maxTracks_, state); }

    std::string describeState() const override;

private:
    // Returns a copy of the stored image, or nullopt when that state has none.
    static std::optional<Image> find(const std::map<ControlState, Image>& m, ControlState s) {
        auto it = m.find(s);
        return it == m.end() ? std::nullopt : std::optional<Image>(it->second);
    }

    // A new slider sits at 0 within the range 0...1.
    float value_ = 0, min_ = 0, max_ = 1;
    bool continuous_ = true;
    std::map<ControlState, Image> thumbs_, minTracks_, maxTracks_;
};

}  // namespace ui
