// A streamed clip for the sound tests: its samples are served a step at a time, as a baked file
// serves them, and every frame tells where in the clip it came from.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"

namespace sdltest {

// Frame f holds f % 16000 + 1 on the left and -(f / 16000 + 1) on the right: levels the mixer
// passes unchanged, under its knee. Counts its reads;
// `failing` makes every read fail, as an unreadable file does.
class CountingSource : public engine::SampleSource {
public:
    explicit CountingSource(size_t frames) : frames_(frames) {}
    size_t Frames() const override { return frames_; }
    void Prepare() const override { prepared = true; }
    size_t Read(size_t first, size_t count, int16_t* out) const override {
        ++reads;
        if (failing) return 0;
        count = std::min(count, frames_ - std::min(first, frames_));
        largestRead = std::max(largestRead.load(), count);
        for (size_t i = 0; i < count; ++i) {
            out[2 * i] = static_cast<int16_t>((first + i) % 16000 + 1);
            out[2 * i + 1] = static_cast<int16_t>(-static_cast<long>((first + i) / 16000 + 1));
        }
        return count;
    }
    // The clip frame a played frame came from (its left and right samples).
    static long FrameOf(int16_t left, int16_t right) { return (left - 1) + 16000L * (-right - 1); }

    mutable std::atomic<bool> prepared{false};
    mutable std::atomic<size_t> largestRead{0};
    mutable std::atomic<int> reads{0};
    std::atomic<bool> failing{false};

private:
    size_t frames_;
};

inline engine::AudioClipPtr Streamed(std::shared_ptr<CountingSource> source) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "streamed";
    clip->source = std::move(source);
    return clip;
}

// The first frame played of the streamed clip (after any silence), and whether every one after it
// follows on (wrapping round after `loopFrames`) up to the next silence.
struct Heard {
    long firstFrame = -1;
    bool contiguous = true;
};
inline Heard Follow(const std::vector<int16_t>& s, size_t loopFrames) {
    Heard heard;
    size_t i = 0;
    while (i + 1 < s.size() && s[i] == 0) i += 2;
    if (i + 1 >= s.size()) return heard;
    heard.firstFrame = CountingSource::FrameOf(s[i], s[i + 1]);
    long expect = heard.firstFrame;
    for (; i + 1 < s.size() && s[i] != 0; i += 2, expect = (expect + 1) % static_cast<long>(loopFrames))
        if (CountingSource::FrameOf(s[i], s[i + 1]) != expect) return heard.contiguous = false, heard;
    return heard;
}

}  // namespace sdltest
