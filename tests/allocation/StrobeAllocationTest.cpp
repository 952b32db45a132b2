// A fast light steps fifty times a second for as long as it is left on: a step must not allocate, or a
// long strobe would spend its time in the allocator.
#include "LEDViewController.h"
#include "Simulator.h"
#include "TempFolder.h"

#include "av/CameraProfile.h"
#include "device/Device.h"
#include "ui/Application.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

void* take(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A phone whose trace is written out as the simulator writes it, not kept.
struct Phone {
    TempFolder folder;
    device::Device device{folder.path / "device"};
    long lines = 0;

    Phone() {
        device.trace().setKeepLines(false);
        device.trace().setSink([this](const std::string&) { ++lines; });
        device.profile().part<av::CameraProfile>().cameraAccess = av::AuthorizationStatus::authorized;
        torchlet::installDeliverables(device);
    }
    void set(const char* key, foundation::Value value) { device.writeSetting(torchlet::Simulator::kApp, key, std::move(value)); }

    // Allocations in `steps` steps of 0.02 s, after a second to settle.
    long allocationsIn(int steps) {
        device.runFor(foundation::seconds(1));
        const long before = allocations.load(), linesBefore = lines;
        for (int i = 0; i < steps; ++i) device.runFor(foundation::seconds(0.02));
        EXPECT_EQ(lines - linesBefore, steps) << "every step shows";
        return allocations.load() - before;
    }
};

TEST(StrobeAllocation, AnLEDStrobeStepAllocatesNothing) {
    Phone phone;
    phone.set("startup_mode", "stroboscope-led");
    phone.set("showSeizureWarning-LED", false);
    phone.set("start_with_lights_on", false);
    phone.set("LEDStrobeSpeed", 1.0f);
    auto& process = phone.device.launch(torchlet::Simulator::kApp);
    phone.device.runUntilIdle();
    std::shared_ptr<LEDViewController> led;
    phone.device.in(process, [&] {
        led = std::dynamic_pointer_cast<LEDViewController>(ui::Application::shared().keyWindow()->rootViewController());
        led->releasePowerButton(nullptr);
    });
    ASSERT_TRUE(led->strobeLEDTimer);
    EXPECT_EQ(phone.allocationsIn(500), 0);
    phone.device.in(process, [&] { led->killAllLight(); });
}

TEST(StrobeAllocation, AScreenStrobeStepAllocatesNothing) {
    Phone phone;
    phone.set("startup_mode", "stroboscope");
    phone.set("stroboscopeMode-SpeedValue", 0.02f);
    phone.device.launch(torchlet::Simulator::kApp);
    EXPECT_EQ(phone.allocationsIn(500), 0);
}

}  // namespace
