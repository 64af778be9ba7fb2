// What the ad network's hand-over costs the frame loop: draining the event
// queue once a frame when nothing waits (every frame of a run), and when a
// batch of events waits (after a burst of loads), handlers included; and a
// whole headless frame with and without a network attached.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "game/ads/InstallAds.h"

#include "headless/HeadlessApp.h"
#include "platform/ads/AdNetwork.h"
#include "platform/Log.h"

namespace {

using namespace orchard;

platform::ads::AdNetworkOptions idleNetwork() {
    platform::ads::AdNetworkOptions options;
    options.inventory = headless::repositoryAssets() / "ads" / "house.json";
    options.loadDelay = std::chrono::milliseconds(0);
    return options;
}

void DispatchEmptyQueue(benchmark::State& state) {
    platform::ads::AdNetwork network(idleNetwork());
    for (auto _ : state) network.dispatchEvents();
}
BENCHMARK(DispatchEmptyQueue);

void DispatchWaitingEvents(benchmark::State& state) {
    platform::ads::AdNetwork network(idleNetwork());
    auto interstitial = network.createInterstitial("bench");
    int handled = 0;
    interstitial->onOpening = [&handled] { ++handled; };
    const auto waiting = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < waiting; ++i)
            network.events().push(
                platform::ads::AdEvent{interstitial->id(), platform::ads::AdEventKind::Opening, {}, {}, {}, {}});
        state.ResumeTiming();
        network.dispatchEvents();
    }
    benchmark::DoNotOptimize(handled);
    state.SetItemsProcessed(state.iterations() * waiting);
}
BENCHMARK(DispatchWaitingEvents)->Arg(1)->Arg(16)->Arg(256);

void HeadlessFrame(benchmark::State& state) {
    platform::setLogToStderr(false);
    std::optional<platform::ads::AdNetwork> network;
    if (state.range(0) != 0) network.emplace(idleNetwork());
    headless::HeadlessApp app;
    if (network) game::installAds(app.engine(), *network);
    for (auto _ : state) app.step();
}
BENCHMARK(HeadlessFrame)->ArgName("withAdNetwork")->Arg(0)->Arg(1);

}  // namespace
