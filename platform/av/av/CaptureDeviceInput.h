#pragma once
#include "av/CaptureDevice.h"
#include "av/CaptureInput.h"

#include <memory>
#include <string>

namespace av {

// A capture device as a session input.
class CaptureDeviceInput final : public CaptureInput {
public:
    // Nothing (and `error` says why) without a device, or when camera access was denied or is
    // restricted.
    static std::shared_ptr<CaptureDeviceInput> make(std::shared_ptr<CaptureDevice> device, std::string* error = nullptr);

    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}

    const std::shared_ptr<CaptureDevice>& device() const { return device_; }

private:
    std::shared_ptr<CaptureDevice> device_;
};

}  // namespace av
