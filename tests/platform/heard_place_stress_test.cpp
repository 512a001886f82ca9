#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/heard_place.h"

// One thread publishes buffer after buffer as the audio callback does, another reads the place
// as the frame loop does, as fast as both can. The reader must see only places that were
// published, never one going back: a read that mixed two publications would show either.
// Also built with ThreadSanitizer (heard_place_tsan), which must find no race.
TEST(HeardPlaceStress, AReaderSeesOnlyPublishedPlacesInOrder) {
    // A frame is a count of the clock; the clock is the frames handed over, so the reader's time
    // follows the writer's.
    platform::HeardPlace heard(1000, 1000);
    const uint32_t kFrames = 96, kEvery = 7;   // a change of place every 7th frame of the song
    std::atomic<uint64_t> clock{0};
    std::atomic<uint64_t> publishedUpTo{0};   // the last place published
    std::atomic<bool> done{false};
    heard.Set(0);

    std::thread writer([&] {
        uint64_t song = 0;
        while (!done.load(std::memory_order_relaxed)) {
            heard.Begin(song - song % kEvery);
            for (uint32_t f = 1; f <= kFrames; f++)
                if ((song + f) % kEvery == 0) heard.Change(f, song + f);
            song += kFrames;
            publishedUpTo.store(song - song % kEvery, std::memory_order_release);
            const uint64_t now = clock.load(std::memory_order_relaxed) + kFrames;
            heard.HandOver(now, kFrames, kFrames / 2);
            clock.store(now, std::memory_order_release);
        }
    });

    std::string fault;
    uint64_t last = 0, reads = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (fault.empty() && std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 1000 && fault.empty(); i++, reads++) {
            const uint64_t now = clock.load(std::memory_order_acquire);
            const uint64_t place = heard.At(now);
            const uint64_t upTo = publishedUpTo.load(std::memory_order_acquire);
            if (place % kEvery != 0 || place > upTo)
                fault = "place " + std::to_string(place) + " was never published (up to " + std::to_string(upTo) + ")";
            else if (place < last)
                fault = "place " + std::to_string(place) + " after " + std::to_string(last);
            last = place;
        }
    }
    done = true;
    writer.join();
    EXPECT_EQ(fault, "") << "after " << reads << " reads";
    EXPECT_GT(last, 10000u);   // the song went on while it was read
}
