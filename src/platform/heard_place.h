#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

// Where the song is as it is heard. The audio callback renders a buffer when the device asks for
// the next one and hands it over at once, but the device first plays what it still holds, then
// the buffer over the buffer's whole length. The place a frame shows must follow the frame being
// played, not jump to the end of the buffer just rendered, or the picture runs ahead of the sound
// by up to the device's whole queue. With each buffer the callback publishes the places its
// frames reach (and keeps those of the buffer before, still playing); readers take the place of
// the frame played at their time.
// One writer at a time (the audio callback, or the program's thread while the callback is locked
// out); readers on any thread never wait for the writer's rendering, only for its short copy.
class HeardPlace {
public:
    static const int kMaxChanges = 129;   // places one buffer may publish

    // Times are in counts of a clock of `clockFrequency` counts a second.
    HeardPlace(uint32_t framesPerSecond, uint64_t clockFrequency)
        : rate_(framesPerSecond), frequency_(clockFrequency) {}

    // Writer: a buffer whose first frame plays at `place`, its later changes of place at the
    // frames where they come, then its hand-over to the device at a time, when the device still
    // holds `ahead` frames to play before it.
    void Begin(uint64_t place);
    void Change(uint32_t frame, uint64_t place);
    void HandOver(uint64_t at, uint32_t frames, uint32_t ahead);
    // Writer: the place from now on, whatever was handed over before (a jump, a start, a silent
    // play whose place is read after each buffer).
    void Set(uint64_t place);

    uint64_t At(uint64_t now) const;   // the place heard at a time
    // The frames heard by a time since the count started: those of the buffers handed over, as
    // far as the device has played them. It never goes back, and never passes what was handed
    // over: while the device plays nothing (a gap, a sound server that stopped), it stands still.
    // Nothing counts before the device asks for its second buffer: a sound server may take its
    // time to start playing the first (up to a second on a busy machine), and asks for more only
    // once it plays.
    uint64_t FramesHeard(uint64_t now) const;
    // Writer: the count starts again from nothing (a module starts playing).
    void StartCount();

private:
    struct Mark {
        int64_t frame;   // from the first frame of the buffer handed over last
        uint64_t place;
    };
    // Frames of the buffer handed over at `stamp` played by `now`, the device holding `ahead`.
    int64_t Played(uint64_t stamp, uint64_t now, uint32_t ahead) const;
    void Publish(uint64_t stamp, uint32_t ahead, int64_t floor, uint32_t frames, int64_t countFloor);

    const uint32_t rate_;
    const uint64_t frequency_;

    // The writer's own: the buffer being rendered, and the one handed over before it.
    uint32_t pendingCount_ = 0;
    Mark pending_[kMaxChanges] = {};
    uint32_t lastCount_ = 0;
    uint32_t lastFrames_ = 0;
    Mark last_[kMaxChanges] = {};
    uint64_t handedBefore_ = 0;   // frames handed over before the last buffer
    uint32_t handOvers_ = 0;      // since the count started, up to 2

    // What readers see, under a sequence count that is odd while it is written: the marks of
    // the buffer before and of the buffer handed over, in order.
    std::atomic<uint32_t> sequence_{0};
    std::atomic<uint64_t> stamp_{0};    // clock counts at the hand-over
    std::atomic<uint32_t> ahead_{0};    // frames the device held then
    std::atomic<int64_t> floor_{INT64_MIN};   // no frame before this one is shown any more
    std::atomic<uint32_t> count_{0};
    std::atomic<uint64_t> before_{0};   // frames handed over before the last buffer
    std::atomic<uint32_t> frames_{0};   // the last buffer's
    std::atomic<int64_t> countFloor_{INT64_MIN};   // as floor_, for the frames heard
    std::atomic<bool> counting_{false};            // the device asked for its second buffer
    std::atomic<int64_t> frame_[2 * kMaxChanges] = {};
    std::atomic<uint64_t> place_[2 * kMaxChanges] = {};
};

}
