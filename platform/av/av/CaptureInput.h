#pragma once

namespace av {

// A source of data that a capture session can take in.
class CaptureInput {
public:
    virtual ~CaptureInput() = default;
};

}  // namespace av
