#include "platform/ads/BannerView.h"

namespace orchard::platform::ads {

BannerView::BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(network, AdFormat::Banner), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::load(const AdRequest&) { requestLoad(adUnitId_); }

void BannerView::whenLoaded() {
    // A banner stays up for good once it has an ad; "loaded" does not go away with showing.
    hasAd_ = true;
    visible_ = true;
}

}  // namespace orchard::platform::ads
