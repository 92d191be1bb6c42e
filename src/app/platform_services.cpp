/*
 * Builds the device services around one controller and forwards review requests to the device's
 * store.
 */
#include "app/platform_services.hpp"

#include "app/denglu.hpp"
#include "app/game_store.hpp"
#include "engine/log.hpp"

namespace pq::app {

// controller_ is declared last and so bound last; the two services therefore take the parameter,
// not the member.
PlatformServices::PlatformServices(denglu& controller, RewardedVideoOptions video)
    : overlay(controller), advertising(controller, video), controller_(controller) {}

void PlatformServices::pinglun() {
    if (GameStore* store = controller_.device.store) {
        store->open_review_page(controller_.settings.store.app_id);
        engine::Log::info("asked the store for the review page");
    } else {
        engine::Log::info("no game store on this device: no review page to open");
    }
}

}  // namespace pq::app
