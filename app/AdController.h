#pragma once

// The remote ad configuration of the LED screen. Waits for the banner-ads work: for now it is only made.
class AdController {
public:
    AdController();
};
