#pragma once
// A banner of the standard size at the top or bottom edge of the screen. It
// shows itself when a load finishes; hide() and show() switch it after that.

#include <string>

#include "platform/ads/AdObject.h"
#include "platform/ads/AdRequest.h"

namespace orchard::platform::ads {

class BannerView : public AdObject {
public:
    /// Made by AdNetwork::createBannerView.
    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);

    /// Starts loading an ad for this banner's unit; events follow on the frame loop.
    void load(const AdRequest& request);
    void show() { visible_ = true; }
    void hide() { visible_ = false; }

    /// Drawn: a load has finished and the banner is not hidden.
    bool onScreen() const { return hasAd_ && visible_; }
    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    void whenLoaded() override;

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool hasAd_ = false;
    bool visible_ = false;
};

}  // namespace orchard::platform::ads
