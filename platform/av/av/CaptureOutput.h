#pragma once

namespace av {

// A destination of what a capture session captures.
class CaptureOutput {
public:
    virtual ~CaptureOutput() = default;
};

}  // namespace av
