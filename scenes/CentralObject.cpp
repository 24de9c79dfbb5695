// The central object of the game: the controller first, then every manager in the order the
// controller gathers them, and the one shared sound source.
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "game/bonuses/ExtraLifeBonus.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/WatcherBonus.h"
#include "game/bonuses/Tutorial.h"
#include "game/core/BlankScreenGuard.h"
#include "game/core/BarDragScript.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/PulseManager.h"
#include "game/core/SceneManager.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/progress/ChallengeManager.h"
#include "game/progress/PlayRecords.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/rewards/NotificationManager.h"
#include "game/rewards/WheelManager.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/shop/BackgroundManager.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/KeyboardPause.h"
#include "game/ui/PrimaryButtonKey.h"
#include "game/ui/PlayFeedback.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/SoundManager.h"
#include "scenes/ChallengeCatalogue.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

// Fills the sound manager's fields by sound name. Several fields share one name: "reward" serves
// the watcher, the confetti and the wheel's win, "level_up" serves a finished challenge and a
// finished tutorial, and "swoosh" serves both challenge movements. Changing the sound behind such
// a name therefore changes each of its uses; to change one use, give its field another name.
void AssignSounds(game::SoundManager& s) {
    s.buttonSound = Sound("click");
    s.buySound = Sound("buy");
    s.watcherActivateSound = Sound("reward");
    s.extraLifeUseSound = Sound("revive");
    s.countdownSound = Sound("countdown");
    s.gameOverSound = Sound("game_over");
    s.errorSound = Sound("error");
    s.confettiSound = Sound("reward");
    s.eventPositiveSound = Sound("event");
    s.eventNegativeSound = Sound("event_negative");
    s.evilLaughSound = Sound("evil_laugh");
    s.popSound = Sound("pop");
    s.coinSound = Sound("coin");
    s.kachingSound = Sound("kaching");
    s.shrinkSound = Sound("shrink");
    s.growSound = Sound("grow");
    s.challengeDoneSound = Sound("level_up");
    s.challengeAnimationSound = Sound("swoosh");
    s.tutorialDoneSound = Sound("level_up");
    s.ballSound = Sound("hit");
    s.challengeWhoosh = Sound("swoosh");
    s.wheelHit = Sound("tick");
    s.wheelWon = Sound("reward");
    s.dailyBonusAppear = Sound("diamonds");
    s.lightningStrike = Sound("lightning");
    s.nukeExplosion = Sound("nuke");
    // The music tracks, one field each, all with names that start with "music_".
    s.standardMusic = Sound("music_standard");
    s.heartsMusic = Sound("music_hearts");
    s.fastMusic = Sound("music_fast");
    s.spookyMusic = Sound("music_spooky");
    s.lightningMusic = Sound("music_lightning");
}

// Fills the sprite manager's fields by art name, in the same way as AssignSounds. A field's name
// and its art's name often differ, as with finger_press and "finger", so search for both before
// renaming either.
void AssignSprites(game::SpriteManager& s) {
    s.sound_on = Art("icon_sound_on");
    s.sound_off = Art("icon_sound_off");
    s.notifications_on = Art("icon_notifications_on");
    s.notifications_off = Art("icon_notifications_off");
    s.outline = Art("outline");
    s.outline_top = Art("outline_gap_top");
    s.outline_bottom = Art("outline_gap_bottom");
    s.outline_both = Art("outline_gap_both");
    s.icon_check = Art("icon_check");
    s.icon_lock_closed = Art("icon_lock");
    s.icon_lock_opened = Art("icon_lock");
    s.icon_paused = Art("icon_pause");
    s.finger_press = Art("finger");
    s.eye = Art("eye");
    s.heart = Art("heart");
    s.eventBox = Art("event_box");
    s.highscore = Art("highscore");
    s.hit_bars_all = Art("hit_bars_all");
    s.hit_bars_left = Art("hit_bars_left");
    s.hit_bars_right = Art("hit_bars_right");
    s.hit_bars_top = Art("hit_bars_top");
    s.hit_bars_bottom = Art("hit_bars_bottom");
    s.event_barslowdown = Art("event_barslowdown");
    s.event_barsinverted = Art("event_barsinverted");
    s.event_fastball = Art("event_fastball");
    // The array's own size sets the bound, so a longer array asks for more art without a change
    // here. Design 0 is plain "ball" and the others carry their id: 1 asks for "ball_1", 2 for
    // "ball_2". A new slot therefore needs art under the matching name.
    for (int id = 0; id < static_cast<int>(s.balls.size()); ++id)
        s.balls[id] = Art(id == 0 ? "ball" : "ball_" + std::to_string(id));
}

}  // namespace

// Builds the object and returns a reference to it. Nothing here looks for an existing central
// object, so each call asks the world for another, and the caller must decide when one is needed.
// Components are added one after the other, and their order is part of the set-up: put a new
// manager where the controller's gathering order wants it, not simply at the end.
engine::GameObject& BuildCentralObject(engine::World& world) {
    engine::GameObject& central = world.CreateObject("GameManager");
    // The tag starts with a small letter and the name with a capital, so a search by one spelling
    // does not find the other.
    central.tag = "gameManager";
    central.AddComponent<game::GameManager>();
    central.AddComponent<game::GameBarManager>();
    central.AddComponent<game::SceneManager>();
    // AddComponent returns the new component, so its sounds are filled in at once, before the
    // managers below are added. The SpriteManager further down gets its art the same way.
    AssignSounds(central.AddComponent<game::SoundManager>());
    central.AddComponent<game::GameBonusManager>();
    central.AddComponent<game::PlayerPrefsManager>();
    central.AddComponent<game::ParticleManager>();
    central.AddComponent<game::GameEventManager>();
    central.AddComponent<game::ScoreManager>();
    central.AddComponent<game::PulseManager>();
    central.AddComponent<game::BackgroundManager>();
    central.AddComponent<game::AdManager>();
    central.AddComponent<game::ChallengeManager>();
    central.AddComponent<game::Tutorial>();
    AssignSprites(central.AddComponent<game::SpriteManager>());
    central.AddComponent<game::WheelManager>();
    central.AddComponent<game::DailyBonusManager>();
    central.AddComponent<game::StatisticsManager>();
    central.AddComponent<game::NotificationManager>();
    central.AddComponent<game::RemoteConfigManager>();
    central.AddComponent<game::LoadingScreen>();
    central.AddComponent<game::BarDragScript>();
    central.AddComponent<game::AnimatedTextPlayer>();
    // Takes the whole object, not one manager, and runs after GameEventManager has been added to
    // it above.
    AddEventKinds(central);
    // The two consumable bonuses and the challenges, after the managers that serve them.
    central.AddComponent<game::ExtraLifeBonus>().type = game::BonusType::EXTRA_LIFE;
    // No type is set here, unlike the extra life above, so this bonus keeps whatever its own class
    // gives it.
    central.AddComponent<game::WatcherBonus>();
    // Called once ChallengeManager and both bonuses are on the object; keep it below them.
    AddChallenges(central);
    // The spark uses the art name "particle", which the ball trails of the arena use too, so a new
    // picture under that name changes both.
    central.AddComponent<game::PlayFeedback>().sparkSprite = Art("particle");
    central.AddComponent<game::KeyboardPause>();
    central.AddComponent<game::PrimaryButtonKey>();
    central.AddComponent<game::PlayRecords>();
    central.AddComponent<game::BlankScreenGuard>();
    // The one shared source: music loops quietly under the effects.
    auto& source = central.AddComponent<engine::AudioSource>();
    // Looping and volume belong to the source, not to a sound. No sound is chosen or started here:
    // the source is only made ready for whoever plays through it.
    source.loop = true;
    source.volume = 0.6f;
    return central;
}

}  // namespace scenes
