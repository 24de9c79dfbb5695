// The one place that plays sounds and music, all on the game's one shared sound source: effects
// over whatever sounds, music one clip at a time. The standard music resumes where an event's own
// music interrupted it. The player's two switches silence the effects and the music apart: music
// switched off goes on playing unheard, so it comes back where it would have been.
#pragma once
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager : public engine::Component {
public:
    // Effects, assigned by the scene.
    engine::AudioClipPtr buttonSound, buySound, watcherActivateSound, extraLifeUseSound, countdownSound,
        gameOverSound, errorSound, confettiSound, eventPositiveSound, eventNegativeSound, evilLaughSound,
        popSound, coinSound, kachingSound, shrinkSound, growSound, challengeDoneSound,
        challengeAnimationSound, tutorialDoneSound, ballSound, challengeWhoosh, wheelHit, wheelWon,
        dailyBonusAppear, lightningStrike, nukeExplosion;
    // Music.
    engine::AudioClipPtr standardMusic, heartsMusic, fastMusic, spookyMusic, lightningMusic;

    engine::AudioSource* audioSource = nullptr;  // on this object, so it lives as long as this manager
    long long lastClickFrame = -1;               // the frame whose click has sounded
    float lastSpot = 0;                          // seconds into the standard music when an event's music took over; 0: none
    bool effectsOn = true;                       // the sound effects switch, loaded from the store by Init
    bool musicOn = true;                         // the music switch, likewise

    // Takes the sound source and the switches, and starts the standard music when nothing plays;
    // at every menu.
    void Init();

    // At most one click a frame: a press whose handlers each ask for it clicks once.
    void PlayButtonSound();
    // `level` scales the effect's volume: sounds that come in bursts play quieter each.
    void PlayBuySound(float level = 1) { PlayEffect(buySound, level); }
    void PlayerWatcherActivateSound() { PlayEffect(watcherActivateSound); }
    void PlayExtraLifeUseSound() { PlayEffect(extraLifeUseSound); }
    void PlayCountdownSound() { PlayEffect(countdownSound); }
    void PlayGameOverSound() { PlayEffect(gameOverSound); }
    void PlayErrorSound() { PlayEffect(errorSound); }
    void PlayConfettiSound() { PlayEffect(confettiSound); }
    void PlayEventPositiveSound() { PlayEffect(eventPositiveSound); }
    void PlayEventNegativeSound() { PlayEffect(eventNegativeSound); }
    void PlayEvilLaughSound() { PlayEffect(evilLaughSound); }
    void PlayPopSound() { PlayEffect(popSound); }
    void PlayCoinSound() { PlayEffect(coinSound); }
    void PlayKachingSound() { PlayEffect(kachingSound); }
    void PlayShrinkSound() { PlayEffect(shrinkSound); }
    void PlayGrowSound() { PlayEffect(growSound); }
    void PlayChallengeDoneSound() { PlayEffect(challengeDoneSound); }
    void PlayChallengeAnimationSound() { PlayEffect(challengeAnimationSound); }
    void PlayTutorialDoneSound() { PlayEffect(tutorialDoneSound); }
    void PlayBallSound() { PlayEffect(ballSound); }
    void PlayChallengeWhoosh() { PlayEffect(challengeWhoosh); }
    void PlayWheelHit() { PlayEffect(wheelHit); }
    void PlayWheelWon() { PlayEffect(wheelWon); }
    void PlayDailyBonusAppear() { PlayEffect(dailyBonusAppear); }
    void PlayLightningStrike() { PlayEffect(lightningStrike); }
    void PlayNukeExplosion() { PlayEffect(nukeExplosion); }

    // The standard music, from where the last event music interrupted it (or from the start).
    void PlayStandardMusic();
    // An event's music: remembers where the standard music was and starts from the beginning.
    void PlayFastMusic() { PlayEventMusic(fastMusic); }
    void PlaySpookyMusic() { PlayEventMusic(spookyMusic); }
    void PlayLightningMusic() { PlayEventMusic(lightningMusic); }
    // From the start, leaving the remembered place of the standard music alone.
    void PlayHeartsMusic();

    // Muting silences the whole app through the listener; clips go on playing unheard.
    void SetMuted(bool muted);
    // The switches, at once: effects from the next one on, music from this moment.
    void SetEffectsOn(bool on) { effectsOn = on; }
    void SetMusicOn(bool on);
    // Whether the player wants sound effects (for the few sources of their own, such as the
    // result's counting ticks); true when no game runs.
    static bool EffectsWanted();

private:
    void PlayEffect(const engine::AudioClipPtr& clip, float level = 1);
    void PlayEventMusic(const engine::AudioClipPtr& clip);
    void PlayMusicFrom(const engine::AudioClipPtr& clip, double position);
    void ApplyMusicVolume();
};

}  // namespace game
