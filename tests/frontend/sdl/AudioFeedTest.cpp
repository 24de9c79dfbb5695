// What the sound device is handed, without a device: the feed is filled a buffer at a time as the
// audio thread fills it, so the music's frames and position can be checked to the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/frontend/sdl/CountingSource.h"
#include "frontend/sdl/AudioFeed.h"

namespace {

using frontend::AudioFeed;
using sdltest::CountingSource;
using sdltest::Follow;

constexpr size_t BUFFER = 512;

class AudioFeedTest : public testing::Test {
protected:
    // Plays `source` as streamed music from `frame`.
    void Stream(size_t frame, bool loop, float volume = 1) {
        AudioFeed::Music music;
        music.source = source.get();
        music.frames = source->Frames();
        music.keep = source;
        feed.PlayMusic(std::move(music), frame, loop, volume);
    }
    // `buffers` device buffers, as the audio thread takes them.
    std::vector<int16_t> Fill(int buffers, size_t frames = BUFFER) {
        std::vector<int16_t> out;
        std::vector<int16_t> buffer(frames * 2);
        for (int b = 0; b < buffers; ++b) {
            feed.Fill(buffer.data(), frames);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
        return out;
    }

    std::shared_ptr<CountingSource> source = std::make_shared<CountingSource>(44100 * 10);
    AudioFeed feed;
};

TEST_F(AudioFeedTest, StreamedMusicIsHandedOutFromItsStartFrameOnReadAStepAtATime) {
    Stream(12345, false);
    EXPECT_EQ(feed.MusicFrame(), 12345u);
    const auto played = Fill(40);  // 20,480 frames
    EXPECT_EQ(feed.MusicFrame(), 12345u + 40 * BUFFER) << "the position is what was handed out";
    EXPECT_EQ(feed.FramesMixed(), 40 * BUFFER);
    const auto heard = Follow(played, source->Frames());
    EXPECT_EQ(heard.firstFrame, 12345);
    EXPECT_TRUE(heard.contiguous);
    EXPECT_EQ(source->largestRead, AudioFeed::STREAM_FRAMES);
    EXPECT_EQ(source->reads, 10) << "one read a step, not one a buffer";
    // A buffer longer than a step is filled in steps.
    Fill(1, 3 * AudioFeed::STREAM_FRAMES + 7);
    EXPECT_EQ(source->largestRead, AudioFeed::STREAM_FRAMES);
    EXPECT_EQ(feed.MusicFrame(), 12345u + 40 * BUFFER + 3 * AudioFeed::STREAM_FRAMES + 7);
}

TEST_F(AudioFeedTest, MusicLoopsSeamlesslyOrEndsInSilence) {
    source = std::make_shared<CountingSource>(1000);
    Stream(700, true);
    auto played = Fill(3);  // 1,536 frames: round once and on to 236
    EXPECT_TRUE(feed.MusicPlaying());
    EXPECT_EQ(feed.MusicFrame(), 236u);
    const auto heard = Follow(played, 1000);
    EXPECT_EQ(heard.firstFrame, 700);
    EXPECT_TRUE(heard.contiguous);

    Stream(700, false);
    played = Fill(1);
    EXPECT_FALSE(feed.MusicPlaying());
    EXPECT_EQ(feed.MusicFrame(), 0u);
    for (size_t f = 0; f < BUFFER; ++f) {
        const bool music = f < 300;
        ASSERT_EQ(played[2 * f] != 0, music) << "frame " << f;
        if (music) {
            ASSERT_EQ(CountingSource::FrameOf(played[2 * f], played[2 * f + 1]), static_cast<long>(700 + f));
        }
    }
}

TEST_F(AudioFeedTest, MutedMusicKeepsItsPlaceWithoutReadingItsFile) {
    Stream(1000, false, 0);
    const auto quiet = Fill(8);
    EXPECT_EQ(feed.MusicFrame(), 1000 + 8 * BUFFER);
    EXPECT_EQ(source->reads, 0);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](int16_t s) { return s == 0; }));
    // Heard again from exactly where it had got to; the listener's silence mutes it the same way.
    feed.SetMusicVolume(1);
    const auto heard = Follow(Fill(1), source->Frames());
    EXPECT_EQ(heard.firstFrame, static_cast<long>(1000 + 8 * BUFFER));
    feed.SetListenerVolume(0);
    const int reads = source->reads;
    Fill(8);
    EXPECT_EQ(source->reads, reads);
    EXPECT_EQ(feed.MusicFrame(), 1000 + 17 * BUFFER);
}

TEST_F(AudioFeedTest, AnUnreadableFileStopsTheMusicInsteadOfStickingOnIt) {
    source->failing = true;
    Stream(0, true);
    const auto played = Fill(2);
    EXPECT_FALSE(feed.MusicPlaying());
    EXPECT_EQ(source->reads, 1);
    EXPECT_TRUE(std::all_of(played.begin(), played.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(AudioFeedTest, EffectsPlayOverTheMusicUntilSilencedAndTheMusicIsLetGoOf) {
    const std::vector<int16_t> effect(2 * 10 * BUFFER, 1000);
    feed.PlayEffect(effect.data(), 10 * BUFFER, 0.5f);
    Stream(0, true);
    auto played = Fill(1);
    EXPECT_EQ(played[0], 1 + 500);  // frame 0 of the music (1, -1) with the effect at half
    EXPECT_EQ(played[1], -1 + 500);
    EXPECT_TRUE(feed.EffectPlaying(effect.data()));

    const std::weak_ptr<CountingSource> music = source;
    source.reset();
    feed.Silence();
    EXPECT_TRUE(music.expired()) << "freed by the caller of Silence, not on the audio thread";
    EXPECT_FALSE(feed.MusicPlaying());
    EXPECT_FALSE(feed.EffectPlaying(effect.data()));
    played = Fill(2);
    EXPECT_TRUE(std::all_of(played.begin(), played.end(), [](int16_t s) { return s == 0; }));
    EXPECT_EQ(feed.FramesMixed(), 3 * BUFFER) << "a silenced feed still counts what it hands out";
}

}  // namespace
