#pragma once

namespace services {

// The mobile-ads client. For now it only records that the app started it.
class MobileAds {
public:
    // The current process's client.
    static MobileAds& sharedInstance();

    // Traces "ads started".
    void start();
    bool isStarted() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace services
