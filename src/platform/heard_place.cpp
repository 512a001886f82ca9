#include "platform/heard_place.h"

#include <algorithm>
#include <thread>

namespace platform {

void HeardPlace::Begin(uint64_t place) {
    pendingCount_ = 1;
    pending_[0] = {0, place};
}

void HeardPlace::Change(uint32_t frame, uint64_t place) {
    if (pendingCount_ > 0 && pending_[pendingCount_ - 1].place == place) return;
    // A buffer with more changes than room keeps its last ones to the frame: the place shown is
    // then at worst a little late, never ahead.
    if (pendingCount_ == kMaxChanges) pendingCount_--;
    pending_[pendingCount_++] = {int64_t(frame), place};
}

void HeardPlace::HandOver(uint64_t at, uint32_t frames, uint32_t ahead) {
    // The device asks for a buffer each time it has played one. A callback that comes later than
    // that (its thread waited for a processor) found the device still playing on time: the
    // buffer before went on, so the hand-over counts from when the device asked, as far as the
    // buffer before says, and follows the callback's time only by an eighth (to keep up with a
    // device whose clock runs a little slower than ours). A callback later than half a buffer
    // found the device run dry, and an early one means the device asked early: both count from
    // their own time.
    uint64_t stamp = at;
    int64_t floor = INT64_MIN, countFloor = INT64_MIN;
    if (lastFrames_ > 0) {
        const uint64_t last = stamp_.load(std::memory_order_relaxed);
        const uint64_t asked = last + uint64_t(lastFrames_) * frequency_ / rate_;
        const uint64_t half = uint64_t(frames) * frequency_ / (2 * uint64_t(rate_));
        if (at > asked && at - asked < half) stamp = asked + (at - asked) / 8;
        // Readers may have been shown a frame further on than the new count gives (up to the
        // end of the buffer before): they keep it until the count passes it, so the place never
        // goes back.
        const int64_t played = Played(last, at, ahead_.load(std::memory_order_relaxed));
        const int64_t shown = std::max(played, floor_.load(std::memory_order_relaxed));
        floor = std::min(shown, int64_t(lastFrames_)) - int64_t(lastFrames_);
        // The same for the frames heard, which counted nothing before this hand-over when it is
        // the second.
        const int64_t counted = handOvers_ >= 2 ? std::max(played, countFloor_.load(std::memory_order_relaxed)) : 0;
        countFloor = std::min(counted, int64_t(lastFrames_)) - int64_t(lastFrames_);
    }
    if (handOvers_ < 2) handOvers_++;
    handedBefore_ += lastFrames_;
    Publish(stamp, ahead, floor, frames, countFloor);
    lastCount_ = pendingCount_;
    lastFrames_ = frames;
    for (uint32_t i = 0; i < pendingCount_; i++) last_[i] = pending_[i];
}

void HeardPlace::Set(uint64_t place) {
    Begin(place);
    handedBefore_ += lastFrames_;
    lastCount_ = 0;
    lastFrames_ = 0;
    Publish(0, 0, INT64_MIN, 0, INT64_MIN);
    lastCount_ = 1;
    last_[0] = pending_[0];
}

int64_t HeardPlace::Played(uint64_t stamp, uint64_t now, uint32_t ahead) const {
    const unsigned __int128 since = now > stamp ? now - stamp : 0;
    const unsigned __int128 frames = since * rate_ / frequency_;
    return (frames > uint64_t(INT64_MAX / 2) ? INT64_MAX / 2 : int64_t(frames)) - int64_t(ahead);
}

void HeardPlace::StartCount() {
    handedBefore_ = 0;
    handOvers_ = 0;
    lastFrames_ = 0;
    lastCount_ = 0;
    Publish(0, 0, INT64_MIN, 0, INT64_MIN);
}

void HeardPlace::Publish(uint64_t stamp, uint32_t ahead, int64_t floor, uint32_t frames, int64_t countFloor) {
    const uint32_t s = sequence_.load(std::memory_order_relaxed);
    sequence_.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    stamp_.store(stamp, std::memory_order_relaxed);
    ahead_.store(ahead, std::memory_order_relaxed);
    floor_.store(floor, std::memory_order_relaxed);
    uint32_t n = 0;
    for (uint32_t i = 0; i < lastCount_; i++, n++) {
        frame_[n].store(last_[i].frame - int64_t(lastFrames_), std::memory_order_relaxed);
        place_[n].store(last_[i].place, std::memory_order_relaxed);
    }
    for (uint32_t i = 0; i < pendingCount_; i++, n++) {
        frame_[n].store(pending_[i].frame, std::memory_order_relaxed);
        place_[n].store(pending_[i].place, std::memory_order_relaxed);
    }
    count_.store(n, std::memory_order_relaxed);
    before_.store(handedBefore_, std::memory_order_relaxed);
    frames_.store(frames, std::memory_order_relaxed);
    countFloor_.store(countFloor, std::memory_order_relaxed);
    counting_.store(handOvers_ >= 2, std::memory_order_relaxed);
    sequence_.store(s + 2, std::memory_order_release);
}

uint64_t HeardPlace::At(uint64_t now) const {
    for (;;) {
        const uint32_t s = sequence_.load(std::memory_order_acquire);
        if (s & 1) {
            std::this_thread::yield();
            continue;
        }
        const uint32_t count = count_.load(std::memory_order_relaxed);
        // The frame played now, counted from the first frame of the buffer handed over last.
        const int64_t played = std::max(Played(stamp_.load(std::memory_order_relaxed), now,
                                               ahead_.load(std::memory_order_relaxed)),
                                        floor_.load(std::memory_order_relaxed));
        uint64_t place = place_[0].load(std::memory_order_relaxed);
        for (uint32_t i = 1; i < count && i < 2 * kMaxChanges; i++) {
            if (frame_[i].load(std::memory_order_relaxed) > played) break;
            place = place_[i].load(std::memory_order_relaxed);
        }
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) == s) return place;
    }
}

uint64_t HeardPlace::FramesHeard(uint64_t now) const {
    for (;;) {
        const uint32_t s = sequence_.load(std::memory_order_acquire);
        if (s & 1) {
            std::this_thread::yield();
            continue;
        }
        const int64_t played =
            !counting_.load(std::memory_order_relaxed)
                ? 0
                : std::min(std::max(Played(stamp_.load(std::memory_order_relaxed), now, ahead_.load(std::memory_order_relaxed)),
                                    countFloor_.load(std::memory_order_relaxed)),
                           int64_t(frames_.load(std::memory_order_relaxed)));
        const int64_t before = int64_t(before_.load(std::memory_order_relaxed));
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) == s) return uint64_t(std::max(before + played, int64_t(0)));
    }
}

}
