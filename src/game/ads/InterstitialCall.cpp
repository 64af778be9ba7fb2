/*
 * Finds the target by name and runs the operation through its components' type descriptors, so
 * this code needs no controller class.
 */
#include "game/ads/InterstitialCall.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/Log.h"

namespace orchard::game {

void InterstitialCall::callInterstitialAds() {
    engine::GameObject* target = world().find("Ads");
    if (target == nullptr) return;
    bool received = false;
    // Copied first: a receiver may change the object's components.
    std::vector<engine::Component*> receivers;
    for (const auto& component : target->components()) receivers.push_back(component.get());
    for (engine::Component* component : receivers) {
        const engine::ComponentType* type = component->type();
        // A component with no type descriptor is passed over like one that lacks the operation.
        const engine::ActionDescriptor* action = type != nullptr ? type->findAction("Show_Interstitial_Ads") : nullptr;
        if (action == nullptr) continue;
        // The loop goes on after a match, so two components with the operation both run it.
        received = true;
        action->invoke(*component);
    }
    if (!received) platform::logWarning("AdsCalling: message Show_Interstitial_Ads has no receiver on \"Ads\"");
}

}  // namespace orchard::game
