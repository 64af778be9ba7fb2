/*
 * Queues ad loads, turns them into Loaded or FailedToLoad events, and delivers those to the ad
 * objects on the frame thread. queueLoad adds a job; the worker, or serveDue when there is none,
 * takes it and calls serve, whose event waits in events_ until dispatchEvents looks up its target.
 * mutex_ guards the job queue and the busy, held and stopping flags, while the request count and
 * rotation belong to whichever thread serves.
 */
#include "platform/ads/AdNetwork.h"

#include <exception>

#include "platform/ads/AdImage.h"
#include "platform/ads/InventoryFetch.h"
#include "platform/Log.h"

namespace orchard::platform::ads {
namespace {

const char* formatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::RewardedVideo:
        return "video";
    }
    return "ad";
}

}  // namespace

AdNetwork::AdNetwork(AdNetworkOptions options)
    : options_(std::move(options)), fullScreen_(events_, options_.timing), pacing_(options_.interstitialSpacing) {
    // Even a manifest file may name images on a server.
    prepareInventoryFetch();
    video_ = track(std::make_shared<RewardedVideo>(*this));
    // The worker starts last, when the members it uses are all constructed.
    if (options_.workerThread) worker_ = std::thread([this] { work(); });
}

AdNetwork::~AdNetwork() {
    if (!worker_.joinable()) return;
    {
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The notification ends a wait on wake_; a fetch under way needs its own stop, or join would
    // wait for it.
    fetchStop_.stop();
    worker_.join();
}

template <class T>
std::shared_ptr<T> AdNetwork::track(std::shared_ptr<T> object) {
    // Ids rise from 1, so the map's order is also the order of creation.
    objects_[object->id()] = object;
    return object;
}

std::shared_ptr<BannerView> AdNetwork::createBannerView(std::string adUnitId, AdSize size, AdPosition position) {
    return track(std::make_shared<BannerView>(*this, std::move(adUnitId), size, position));
}

std::shared_ptr<InterstitialAd> AdNetwork::createInterstitial(std::string adUnitId) {
    return track(std::make_shared<InterstitialAd>(*this, std::move(adUnitId)));
}

void AdNetwork::dispatchEvents() {
    if (!options_.workerThread) serveDue(options_.clock());
    // Takes one batch: an event pushed by a handler, for example through tapBanner, waits for the
    // next call.
    for (const AdEvent& event : events_.takeAll()) {
        if (!event.image.empty() && imageSink_) imageSink_(event.creative, event.image);
        const auto found = objects_.find(event.target);
        if (found == objects_.end()) continue;
        // The locked pointer keeps the object alive even if its handler drops the last outside
        // reference.
        if (std::shared_ptr<AdObject> object = found->second.lock()) {
            // A failing handler costs its own event only; the others still arrive.
            try {
                object->deliver(event);
            } catch (const std::exception& error) {
                logWarning(std::string("ad event handler failed: ") + error.what());
            }
        } else {
            objects_.erase(found);
        }
    }
}

std::vector<std::shared_ptr<const BannerView>> AdNetwork::bannersOnScreen() const {
    std::vector<std::shared_ptr<const BannerView>> banners;
    for (const auto& [id, weak] : objects_) {
        const std::shared_ptr<AdObject> object = weak.lock();
        if (!object || object->format() != AdFormat::Banner) continue;
        auto banner = std::static_pointer_cast<const BannerView>(object);
        if (banner->onScreen()) banners.push_back(std::move(banner));
    }
    return banners;
}

void AdNetwork::tapBanner(const BannerView& banner) {
    for (AdEventKind kind : {AdEventKind::Opening, AdEventKind::LeftApplication, AdEventKind::Closed}) {
        AdEvent event;
        event.target = banner.id();
        event.kind = kind;
        events_.push(std::move(event));
    }
}

void AdNetwork::holdLoads(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    // Releasing lets the worker resume, and holding can satisfy waitIdle although jobs remain, so
    // both conditions are signalled.
    wake_.notify_all();
    idle_.notify_all();
}

void AdNetwork::waitIdle() {
    if (!options_.workerThread) {
        serveDue(std::chrono::steady_clock::time_point::max());
        return;
    }
    std::unique_lock lock(mutex_);
    // busy_ covers the job already taken off the queue, which an empty jobs_ alone would miss.
    idle_.wait(lock, [this] { return !busy_ && (jobs_.empty() || held_); });
}

bool AdNetwork::loadInProgress() {
    std::lock_guard lock(mutex_);
    return busy_;
}

void AdNetwork::queueLoad(std::uint64_t target, AdFormat format, std::string adUnitId) {
    {
        std::lock_guard lock(mutex_);
        // The due time matters only to serveDue; the worker waits out loadDelay itself after
        // taking the job.
        jobs_.push_back(LoadJob{target, format, std::move(adUnitId), options_.clock() + options_.loadDelay});
    }
    wake_.notify_all();
}

void AdNetwork::serveDue(std::chrono::steady_clock::time_point now) {
    // No worker shares jobs_ here; the lock only keeps the members' rule.
    while (true) {
        LoadJob job{};
        {
            std::lock_guard lock(mutex_);
            // Every job gets the same delay, so with a steady clock the front one is due first and
            // testing it is enough.
            if (held_ || jobs_.empty() || jobs_.front().due > now) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        events_.push(serve(job));
    }
}

void AdNetwork::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || (!jobs_.empty() && !held_); });
        if (stopping_) return;
        LoadJob job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The delay stands for the network's round trip; stopping cuts it short.
        if (wake_.wait_for(lock, options_.loadDelay, [this] { return stopping_; })) return;
        // Serving may read files or wait on a server, so the lock is released to let the frame
        // thread queue loads meanwhile.
        lock.unlock();
        AdEvent event = serve(job);
        events_.push(std::move(event));
        lock.lock();
        // Cleared only after the push, so that when waitIdle returns the event is already queued.
        busy_ = false;
        idle_.notify_all();
    }
}

AdEvent AdNetwork::serve(const LoadJob& job) {
    AdEvent event;
    event.target = job.target;
    // Failure is the default; the kind changes only at the end, so each early return reports a
    // failed load.
    event.kind = AdEventKind::FailedToLoad;
    // Counted before the unit id is tested, so a request without an id also advances the
    // every-n-th count.
    ++requestCount_;
    if (job.adUnitId.empty()) {
        event.message = std::string("no ad unit id is set for this ") + formatName(job.format);
        return event;
    }
    if (!options_.fill.fills(requestCount_)) {
        event.message = options_.fill.mode == AdFill::Mode::Fail ? options_.fill.message : "No fill";
        return event;
    }
    const InventoryRead inventory = isInventoryUrl(options_.inventory)
                                        ? fetchInventory(options_.inventory, options_.fetchTimeout, fetchStop_)
                                        : readInventoryFile(options_.inventory);
    if (!inventory.error.empty()) {
        event.message = inventory.error;
        return event;
    }
    std::vector<const Creative*> fitting;
    for (const Creative& creative : inventory.creatives)
        if (creative.fits(job.format)) fitting.push_back(&creative);
    if (fitting.empty()) {
        event.message = std::string("the inventory holds no ") + formatName(job.format);
        return event;
    }
    // Turn by turn through the fitting creatives, so that players see them all.
    std::size_t& turn = rotation_[job.format];
    // With three fitting creatives, turns 0, 1, 2 and 3 pick 0, 1, 2 and 0. The turn advances
    // before the download, so one failing image does not block the others.
    const Creative& chosen = *fitting[turn % fitting.size()];
    ++turn;
    if (!chosen.imageUrl.empty()) {
        ImageFetch image = fetchImage(options_.inventory, chosen.imageUrl, options_.fetchTimeout, fetchStop_);
        if (!image.error.empty()) {
            event.message = image.error;
            return event;
        }
        event.creative = downloadedSpriteName(chosen.id);
        event.image = std::move(image.svg);
    } else {
        event.creative = chosen.image;
    }
    event.kind = AdEventKind::Loaded;
    return event;
}

}  // namespace orchard::platform::ads
