/*
 * Carries one level's play state from setup to chain release. awake copies the record of `level`
 * into static fields; start then takes the countdown from the copied limit and clears what the
 * previous level left. On release, DestroyFruit turns the chain's handles into plain cells, lets
 * the chain rules choose a fate for each, and writes the result to the pieces as flags and points
 * without destroying them. DestroyLines, by contrast, does remove the segment objects.
 */
#include "game/core/GlobalValues.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/board/Fruit.h"
#include "game/core/PlayStateFirstValues.h"
#include "game/core/TimedCopy.h"
#include "game/model/ChainRules.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

bool GlobalValues::adsActive = false;
int GlobalValues::removeAds = 0;
std::string GlobalValues::bannerID1;
std::string GlobalValues::bannerID2;
std::string GlobalValues::interstitialID;
std::string GlobalValues::videoID;
int GlobalValues::FreezeFruit = 0;
int GlobalValues::TypePower1 = 0;
int GlobalValues::TypePower2 = 0;
int GlobalValues::TypePower3 = 0;
// setMapinf later repoints this at a record's own set instead of writing through it, so loading
// another level leaves the earlier record's kinds intact.
std::shared_ptr<FruitSet> GlobalValues::FruitCollect = std::make_shared<FruitSet>(kFirstFruitCollect);
float GlobalValues::LimitTime = 0.0f;
int GlobalValues::level = kFirstLevel;
int GlobalValues::TargetScore = 0;
int GlobalValues::Score = 0;
int GlobalValues::BestScore = 0;
int GlobalValues::Stars = 0;
std::shared_ptr<MapList> GlobalValues::Maps;
std::vector<engine::ObjectHandle> GlobalValues::FruitMap;
std::vector<engine::ObjectHandle> GlobalValues::FruitSelect;
std::vector<engine::ObjectHandle> GlobalValues::Lines;
bool GlobalValues::isPause = false;
bool GlobalValues::isGameoverUI = false;
bool GlobalValues::isWinUI = false;
float GlobalValues::Countdown = 0.0f;
bool GlobalValues::cdstart = false;

void GlobalValues::awake() { setMapinf(level); }

void GlobalValues::start() {
    // Needs the limit that awake copied; when no record matched, LimitTime still holds its earlier
    // value and the countdown starts from that.
    Countdown = LimitTime;
    Score = 0;
    FruitSelect.clear();
    Lines.clear();
    isPause = false;
    isGameoverUI = false;
    isWinUI = false;
    cdstart = false;
}

void GlobalValues::setMapinf(int lv) {
    if (!Maps) return;
    for (const std::shared_ptr<Map>& record : *Maps) {
        if (!record || record->Level != lv) continue;
        TargetScore = record->TargetScore;
        LimitTime = record->LimitTime;
        FruitCollect = record->Fruits;
        FreezeFruit = record->Freeze;
        TypePower1 = record->Power1;
        TypePower2 = record->Power2;
        TypePower3 = record->Power3;
        BestScore = record->HightScore;
        return;
    }
}

bool GlobalValues::CheckFruitSelect(const engine::GameObject& objfruit) {
    const Fruit* candidate = objfruit.getComponent<Fruit>();
    if (candidate == nullptr) return false;
    for (const engine::ObjectHandle& member : FruitSelect) {
        const Fruit* piece = Fruit::of(member);
        if (piece == nullptr) continue;
        const engine::Vec2 offset = piece->positionMap - candidate->positionMap;
        // Tests the squared distance, so the bound means closer than 0.00001 grid units: offset
        // (0, 0) gives 0 and counts as a member, (1, 0) gives 1 and does not.
        if (offset.x * offset.x + offset.y * offset.y < 1e-10f) return false;
    }
    return true;
}

void GlobalValues::DestroyFruit(const engine::ObjectHandle& soundboli) {
    if (FruitSelect.empty()) return;

    std::vector<std::optional<model::Cell>> members;
    members.reserve(FruitSelect.size());
    for (const engine::ObjectHandle& member : FruitSelect) {
        const Fruit* piece = Fruit::of(member);
        // A missing piece still adds an empty entry, which keeps fates[i] matched to
        // FruitSelect[i]. All contents are read before any piece changes, so the rules judge the
        // chain as released.
        members.push_back(piece != nullptr ? std::optional(piece->contents()) : std::nullopt);
    }
    const model::Resolution resolution = model::resolveChain(members);

    for (std::size_t i = 0; i < FruitSelect.size(); ++i) {
        Fruit* piece = Fruit::of(FruitSelect[i]);
        if (piece == nullptr) continue;
        switch (resolution.fates[i]) {
        case model::MemberFate::Thawed:
            piece->UnFreeze = true;
            piece->FruitPower = 0;
            // Cleared whatever unselectAll says; a member marked for clearing stays selected
            // unless unselectAll is set.
            piece->isSelected = false;
            if (TraverseScreenScript::isMusic) spawnTimedCopy(soundboli, kSoundLifetime);
            break;
        case model::MemberFate::Cleared:
            piece->Score = resolution.pointsPerMember;
            piece->isDestroy = true;
            break;
        case model::MemberFate::Kept:
            break;
        }
        if (resolution.unselectAll) piece->isSelected = false;
    }
    FruitSelect.clear();
}

void GlobalValues::SetScore(std::span<const engine::ObjectHandle> listselect, engine::GameObject& obj) {
    if (Fruit* piece = obj.getComponent<Fruit>())
        piece->Score = model::pointsPerMember(static_cast<int>(listselect.size()));
}

void GlobalValues::DestroyLines() {
    if (Lines.empty()) return;
    // Emptying the list alone would leave the segment objects in the world; a handle that yields
    // null is skipped.
    for (const engine::ObjectHandle& segment : Lines)
        if (engine::GameObject* object = segment.get()) object->world().destroy(*object);
    Lines.clear();
}

}  // namespace orchard::game
