// Music on the one shared source: an event's music takes over and the standard music resumes
// where it was left; muting silences the app without losing the place.
#include <gtest/gtest.h>

#include "tests/game/PresentationWorld.h"

namespace {

// Works the sound manager of a small presentation world and watches three things: the clip on the
// source, the position in it and lastSpot, the one remembered place. The constructor starts the
// standard music, so each test begins with it playing, and time moves on only through w.Seconds.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // The music clips are longer than any stretch a test plays, so no position is blurred by a
        // clip reaching its end.
        w.sound->standardMusic = PresentationWorld::Clip("standard", 120);
        w.sound->fastMusic = PresentationWorld::Clip("fast", 60);
        w.sound->spookyMusic = PresentationWorld::Clip("spooky", 60);
        w.sound->heartsMusic = PresentationWorld::Clip("hearts", 60);
        w.sound->buySound = PresentationWorld::Clip("buy", 1);
        w.sound->PlayStandardMusic();
    }
    std::string Playing() const { return w.source->clip ? w.source->clip->name : ""; }
    double Position() const { return w.source->time(); }

    PresentationWorld w;
};

TEST_F(SoundManagerTest, StandardMusicResumesWhereAnEventInterruptedItOnce) {
    w.Seconds(42);
    w.sound->PlayFastMusic();
    EXPECT_EQ(Playing(), "fast");
    EXPECT_NEAR(Position(), 0, 1e-6);
    EXPECT_NEAR(w.sound->lastSpot, 42, 0.02);
    w.Seconds(10);
    w.sound->PlayStandardMusic();
    EXPECT_EQ(Playing(), "standard");
    EXPECT_NEAR(Position(), 42, 0.02) << "back where the fast ball came in";
    // The place is used up by the resume: at 45 s the next call goes to 0, not back to 42.
    EXPECT_EQ(w.sound->lastSpot, 0);
    w.Seconds(3);
    w.sound->PlayStandardMusic();
    EXPECT_NEAR(Position(), 0, 1e-6) << "a second call starts from the beginning";
}

TEST_F(SoundManagerTest, TwoEventMusicsInARowRememberThePlaceInTheFirst) {
    w.Seconds(20);
    w.sound->PlayFastMusic();
    w.Seconds(5);
    w.sound->PlaySpookyMusic();
    EXPECT_EQ(Playing(), "spooky");
    // There is a single remembered place, so the 5 replaces the 20 from the standard music.
    EXPECT_NEAR(w.sound->lastSpot, 5, 0.02) << "the place reached in the fast music";
}

TEST_F(SoundManagerTest, HeartsMusicLeavesTheRememberedPlaceAlone) {
    w.Seconds(30);
    w.sound->PlayFastMusic();
    w.sound->PlayHeartsMusic();
    EXPECT_EQ(Playing(), "hearts");
    // Had the hearts music saved its predecessor's place, this would be about 0, where the fast
    // music had only just begun.
    EXPECT_NEAR(w.sound->lastSpot, 30, 0.02);
}

TEST_F(SoundManagerTest, MutingKeepsTheMusicGoingAndItsPlace) {
    w.Seconds(10);
    w.sound->SetMuted(true);
    EXPECT_EQ(w.audio().ListenerVolume(), 0);
    w.Seconds(5);
    EXPECT_TRUE(w.source->isPlaying());
    w.sound->SetMuted(false);
    EXPECT_EQ(w.audio().ListenerVolume(), 1);
    // 10 s before the mute and 5 s during it; a pause would have left it at 10.
    EXPECT_NEAR(Position(), 15, 0.02) << "heard again from where it is now";
}

TEST_F(SoundManagerTest, EffectsPlayOverTheMusic) {
    w.sound->PlayBuySound();
    EXPECT_EQ(w.Effects("buy"), 1);
    EXPECT_EQ(Playing(), "standard");
    EXPECT_TRUE(w.source->isPlaying());
    w.sound->PlayErrorSound();  // no clip assigned: nothing, and nothing breaks
    EXPECT_TRUE(w.source->isPlaying());
}

}  // namespace
