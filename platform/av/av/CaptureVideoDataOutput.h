#pragma once
#include "av/CaptureOutput.h"

namespace av {

// Hands video frames to the app; here it only takes its place in the session.
class CaptureVideoDataOutput final : public CaptureOutput {};

}  // namespace av
