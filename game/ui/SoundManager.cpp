/*
 * Plays music and one-shot effects through a single audio source. Init fetches that source and the
 * saved switches; while there is no source, the play calls do nothing. Each music start goes
 * through PlayMusicFrom, which applies the music switch again. Turning music off only sets its
 * volume to zero and does not stop the clip.
 */
#include "game/ui/SoundManager.h"

#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameManager.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

void SoundManager::Init() {
    audioSource = GetComponent<engine::AudioSource>();
    if (const GameManager* gm = GameManager::Instance.get(); gm && gm->playerPrefsManager) {
        effectsOn = gm->playerPrefsManager->IsSoundEffectsOn();
        musicOn = gm->playerPrefsManager->IsMusicOn();
    }
    ApplyMusicVolume();
    // The menu always has music under it: the standard loop starts with the first menu.
    if (audioSource && !audioSource->isPlaying()) PlayStandardMusic();
}

void SoundManager::PlayButtonSound() {
    if (!audioSource) return;  // also what keeps the silent stand-in off the world
    const long long frame = world().time.frameCount;
    // Several calls in one frame make a single click: the first plays and the rest return here.
    if (frame == lastClickFrame) return;
    lastClickFrame = frame;
    PlayEffect(buttonSound);
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& clip, float level) {
    if (audioSource && clip && effectsOn) audioSource->PlayOneShot(clip, level);
}

bool SoundManager::EffectsWanted() {
    const GameManager* gm = GameManager::Instance.get();
    // With no game manager or sound manager, effects count as wanted.
    return !gm || !gm->soundManager || gm->soundManager->effectsOn;
}

void SoundManager::SetMusicOn(bool on) {
    musicOn = on;
    ApplyMusicVolume();
}

// Every start of a clip sets the source's volume again, so the switch is applied after each.
void SoundManager::ApplyMusicVolume() {
    if (audioSource) world().audio().SetMusicVolume(musicOn ? audioSource->volume : 0.0f);
}

void SoundManager::PlayMusicFrom(const engine::AudioClipPtr& clip, double position) {
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->clip = clip;
    audioSource->SetTime(position);
    audioSource->Play();
    ApplyMusicVolume();
}

void SoundManager::PlayEventMusic(const engine::AudioClipPtr& clip) {
    if (!audioSource) return;
    // Read before PlayMusicFrom stops the source and swaps the clip, so the standard music can
    // later resume from here.
    lastSpot = static_cast<float>(audioSource->time());
    PlayMusicFrom(clip, 0);
}

void SoundManager::PlayStandardMusic() {
    if (!audioSource) return;
    const float spot = lastSpot;
    // The spot serves once: if it was 42.5, this call starts there and a second call in a row
    // starts from 0.
    lastSpot = 0;
    PlayMusicFrom(standardMusic, spot);
}

void SoundManager::PlayHeartsMusic() { PlayMusicFrom(heartsMusic, 0); }

void SoundManager::SetMuted(bool muted) { world().audio().SetListenerVolume(muted ? 0.0f : 1.0f); }

}  // namespace game
