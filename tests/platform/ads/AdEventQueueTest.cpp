// The hand-over of ad events to the frame loop: many producers at once, one
// consumer draining as it goes; nothing lost, nothing doubled, each producer's
// events in the order it pushed them. Meant to run under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdEventQueue.h"

namespace orchard::platform::ads {
namespace {

constexpr int kProducers = 6;
constexpr int kEventsEach = 5000;

AdEvent numbered(std::uint64_t source, int sequence) {
    AdEvent event;
    event.target = source;
    event.message = std::to_string(sequence);
    return event;
}

TEST(AdEventQueue, EventsFromSeveralThreadsAllArriveInEachThreadsOrder) {
    AdEventQueue queue;
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int source = 1; source <= kProducers; ++source) {
        producers.emplace_back([&queue, &running, source] {
            for (int i = 0; i < kEventsEach; ++i) queue.push(numbered(static_cast<std::uint64_t>(source), i));
            --running;
        });
    }
    std::map<std::uint64_t, int> next;
    int taken = 0;
    bool producersDone = false;
    // The frame loop: drains while the producers are still at it, then once more.
    while (!producersDone) {
        producersDone = running.load() == 0;
        for (const AdEvent& event : queue.takeAll()) {
            ASSERT_EQ(event.message, std::to_string(next[event.target])) << "source " << event.target;
            ++next[event.target];
            ++taken;
        }
    }
    for (std::thread& producer : producers) producer.join();
    EXPECT_TRUE(queue.takeAll().empty());
    EXPECT_EQ(taken, kProducers * kEventsEach);
    for (int source = 1; source <= kProducers; ++source)
        EXPECT_EQ(next[static_cast<std::uint64_t>(source)], kEventsEach);
}

TEST(AdEventQueue, AnEmptyQueueGivesNothingAndTakingEmptiesIt) {
    AdEventQueue queue;
    EXPECT_TRUE(queue.takeAll().empty());
    queue.push(numbered(1, 0));
    queue.push(numbered(1, 1));
    const std::vector<AdEvent> first = queue.takeAll();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].message, "0");
    EXPECT_TRUE(queue.takeAll().empty());
}

}  // namespace
}  // namespace orchard::platform::ads
