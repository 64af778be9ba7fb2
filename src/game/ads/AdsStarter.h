#pragma once
// Makes the persistent advertising object "Ads" from its template, once per
// run: the first AdsStarter ("Ads" in scene files) to start does it, every
// later one does nothing.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class AdsStarter : public engine::Component {
public:
    /// Template of the advertising object: one AdController and one AdNetworkClient.
    engine::ObjectHandle adsTemplate;

    static void describe(engine::FieldList<AdsStarter>& fields) { fields.field("myAds", &AdsStarter::adsTemplate); }

    /// Unless the session's adsObjectMade: copies adsTemplate, keeps the copy across
    /// scene loads, names it "Ads" and sets adsObjectMade.
    void start() override;
};

}  // namespace orchard::game
