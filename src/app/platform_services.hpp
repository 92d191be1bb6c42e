#pragma once

#include "app/advertising.hpp"
#include "app/exception_overlay.hpp"

namespace pq::app {

class denglu;

/// The device-side services beside the game protocol: the exception overlay, rewarded
/// videos for the two rewards, and the store's review page.
class PlatformServices {
public:
    PlatformServices(denglu& controller, RewardedVideoOptions video);

    ExceptionOverlay overlay;
    Advertising advertising;

    /// Asks the store to open this game's review page. Nothing in the game calls it; a
    /// scene may bind it. Without a store it only logs.
    void pinglun();

private:
    denglu& controller_;
};

}  // namespace pq::app
