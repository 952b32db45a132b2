#pragma once
#include "av/CaptureInput.h"
#include "av/CaptureOutput.h"

#include <memory>
#include <vector>

namespace av {

// Connects inputs to outputs. Here it keeps what it was given and whether it runs; it runs until it is
// destroyed.
class CaptureSession {
public:
    // Configuration blocks nest; the outermost commit ends the block.
    void beginConfiguration() { ++configurationDepth_; }
    void commitConfiguration();
    bool isConfiguring() const { return configurationDepth_ > 0; }

    // Adding nothing, or what was already added, changes nothing.
    void addInput(std::shared_ptr<CaptureInput> input);
    void addOutput(std::shared_ptr<CaptureOutput> output);
    const std::vector<std::shared_ptr<CaptureInput>>& inputs() const { return inputs_; }
    const std::vector<std::shared_ptr<CaptureOutput>>& outputs() const { return outputs_; }

    void startRunning() { running_ = true; }
    bool isRunning() const { return running_; }

private:
    int configurationDepth_ = 0;
    bool running_ = false;
    std::vector<std::shared_ptr<CaptureInput>> inputs_;
    std::vector<std::shared_ptr<CaptureOutput>> outputs_;
};

}  // namespace av
