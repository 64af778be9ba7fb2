#pragma once
// Makes the persistent advertising object "Ads" from its template, once per
// run: the first Ads component to start does it, every later one does nothing.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class Ads : public engine::Component {
public:
    /// Template of the advertising object: one Ads_Script and one AdServiceScript.
    engine::ObjectHandle myAds;

    static void describe(engine::FieldList<Ads>& fields) { fields.field("myAds", &Ads::myAds); }

    /// Unless the session's adsObjectMade: copies myAds, keeps the copy across
    /// scene loads, names it "Ads" and sets adsObjectMade.
    void start() override;
};

}  // namespace orchard::game
