/*
 * Implements the simulated camera device and its torch. defaultDevice hands out one shared object
 * per process, built from the CameraProfile. Lock and unlock count a nesting depth, and the torch
 * setters change only the object's own mode and level. Those changes reach the shared
 * TorchHardware record, held in the system's profile rather than in the process, only when the
 * outermost lock is released. Each visible change emits one torch trace line, and destroying the
 * object that lit the hardware turns it dark.
 */
#include "av/CaptureDevice.h"

#include "av/CameraProfile.h"

#include "foundation/Fixed3.h"
#include "foundation/LineWriter.h"
#include "foundation/Process.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace av {

namespace {

using Camera = CameraProfile::Camera;

// The default camera of a process, kept while the profile describes the same hardware.
struct DefaultDevices {
    // Kept across defaultDevice calls, so every caller in the process shares its lock depth and
    // torch state.
    std::shared_ptr<CaptureDevice> video;
    // The capabilities the kept device was built with; a profile that differs in either one
    // replaces the object.
    bool torch = false;
    bool flash = false;
};

// What the torch hardware shows: the device's, not a process's, so it is traced once whichever
// process's device object changes it, and it goes out with the process that lit it.
struct TorchHardware {
    // The object whose lit torch the hardware shows, or null while dark; it is only compared,
    // never dereferenced.
    const CaptureDevice* litBy = nullptr;
    float level = 0;
};

// Null when no process is current; both callers then leave the hardware untouched.
TorchHardware* torchHardware() {
    auto* process = foundation::Process::currentOrNull();
    return process ? &process->system().profile.part<TorchHardware>() : nullptr;
}

void traceTorch(bool lit, float level);

// The highest level the torch accepts now; the profile may lower it (heat).
float currentMaximum() {
    float max = foundation::Process::current().profile().part<CameraProfile>().maxTorchLevel;
    // The negated test also catches NaN, so a NaN or non-positive maximum gives 0; 1.5 is clamped
    // to 1, while 0.4 stays 0.4.
    if (!(max > 0)) return 0;
    return std::min(max, 1.0f);
}

std::string formatLevel(float level) { return std::string(foundation::Fixed3(level).view()); }

// The error output is optional; with a null pointer the text is dropped.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

void traceTorch(bool lit, float level) {
    auto& trace = foundation::Process::current().trace();
    if (lit) trace.emit("torch", {"on", foundation::Fixed3(level).view()});
    else trace.emit("torch", "off");
}

}  // namespace

// A new object is built only when none is kept or its torch or flash differs from the profile.
// With no camera the kept object is released as well, which runs its destructor if nothing else
// holds it.
std::shared_ptr<CaptureDevice> CaptureDevice::defaultDevice(MediaType) {
    auto& process = foundation::Process::current();
    const auto& profile = process.profile().part<CameraProfile>();
    auto& devices = process.state<DefaultDevices>();
    if (profile.camera == Camera::none) {
        devices.video.reset();
        return nullptr;
    }
    const bool torch = profile.hasTorch();
    const bool flash = profile.hasFlash();
    if (!devices.video || devices.torch != torch || devices.flash != flash) {
        devices.video = std::make_shared<CaptureDevice>(torch, flash);
        devices.torch = torch;
        devices.flash = flash;
    }
    return devices.video;
}

bool CaptureDevice::lockForConfiguration(std::string* error) {
    // A failed lock leaves the depth unchanged, so a caller that got false must not unlock.
    if (foundation::Process::current().profile().part<CameraProfile>().configurationLockFails) {
        setError(error, "The camera is in use by another app.");
        return false;
    }
    ++lockDepth_;
    return true;
}

void CaptureDevice::unlockForConfiguration() {
    // Nothing stops the depth from going below zero, and only a return to exactly 0 pushes the
    // state to the hardware.
    --lockDepth_;
    if (lockDepth_ == 0) showTorch();
}

void CaptureDevice::requireTorchChangeAllowed(const char* what) const {
    // The torch check comes before the lock check, so a torchless device reports that fault even
    // while locked. Either fault writes one line and aborts.
    const char* fault = !torch_           ? "the device has no torch"
                        : lockDepth_ <= 0 ? "the device is not locked for configuration"
                                          : nullptr;
    if (!fault) return;
    foundation::writeErrorLine(std::string("av: ") + what + ": " + fault);
    std::abort();
}

void CaptureDevice::setTorchMode(TorchMode mode) {
    requireTorchChangeAllowed("setTorchMode");
    mode_ = mode;
    // On takes the current maximum, which can be 0; showTorch then treats the torch as dark.
    level_ = mode == TorchMode::on ? currentMaximum() : 0;
}

bool CaptureDevice::setTorchModeOnWithLevel(float level, std::string* error) {
    // Unlike setTorchMode, a missing torch is a recoverable refusal here, checked before the lock
    // requirement that still aborts.
    if (!torch_) {
        setError(error, "The device has no torch.");
        return false;
    }
    requireTorchChangeAllowed("setTorchModeOnWithLevel");
    float max = currentMaximum();
    // The sentinel is compared exactly. With a maximum of 0.6 it becomes 0.6, an explicit 0.8 is
    // refused as above the maximum, and 0, 1.2 or NaN fail the range test.
    if (level == kMaxAvailableTorchLevel) {
        if (max <= 0) {
            setError(error, "The torch is not available right now.");
            return false;
        }
        level = max;
    } else if (!(level > 0 && level <= 1)) {
        setError(error, "The torch level " + formatLevel(level) + " is outside (0, 1].");
        return false;
    } else if (level > max) {
        setError(error, "The torch level " + formatLevel(level) + " is above the highest level available now (" +
                            formatLevel(max) + ").");
        return false;
    }
    mode_ = TorchMode::on;
    level_ = level;
    return true;
}

CaptureDevice::~CaptureDevice() {
    // The process that held the torch is gone: the hardware goes dark.
    TorchHardware* hardware = torchHardware();
    if (!hardware || hardware->litBy != this) return;
    hardware->litBy = nullptr;
    hardware->level = 0;
    traceTorch(false, 0);
}

void CaptureDevice::showTorch() {
    TorchHardware* hardware = torchHardware();
    if (!hardware) return;
    // A level of 0 counts as dark even in on mode.
    const bool lit = mode_ == TorchMode::on && level_ > 0;
    const bool wasLit = hardware->litBy != nullptr;
    // When nothing visible changes (both dark, or both lit at the same level), only ownership
    // moves, so another object lighting at the same level takes litBy without a trace line.
    if (lit == wasLit && (!lit || level_ == hardware->level)) {
        hardware->litBy = lit ? this : nullptr;
        return;
    }
    hardware->litBy = lit ? this : nullptr;
    hardware->level = lit ? level_ : 0;
    traceTorch(lit, level_);
}

}  // namespace av
