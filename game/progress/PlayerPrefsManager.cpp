/*
 * Turns typed questions about the player's progress into reads and writes of single keys in a
 * settings store. Calls pick the store through Store(), take a fixed key or compose one with Key()
 * in the shared buffer sb, and pass the value straight on. Four values are also cached in public
 * fields: Init() fills them and their setters update store and field together, so a write that
 * goes round those setters leaves the cache stale until the next Init(). Time stamps are kept as
 * decimal text and checked against the game controller's clock when read.
 */
#include "game/progress/PlayerPrefsManager.h"

#include "game/progress/PlayRecords.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/StatisticsManager.h"
#include "game/services/Services.h"

namespace game {

namespace {

// Keys whose values are used as they are; composite keys are built in the buffer.
constexpr const char* COINS = "coins";
// These texts are the storage format itself: after a change, values saved under the old key are no
// longer found and the default is read instead.
constexpr const char* HIGHSCORE = "highscore";
constexpr const char* COINS_LAST = "coins_last";
constexpr const char* PLAYED_BEFORE = "playedBefore";
constexpr const char* GAME_COUNT_SKIP = "gameCount_skip";
constexpr const char* DAILY_BONUS_LAST_TIME = "dailyBonus_lastTime";
constexpr const char* DAILY_BONUS_STREAK = "dailyBonus_streak";
constexpr const char* WHEEL_LAST_TIME = "wheel_lastTime";
constexpr const char* WHEEL_LAST_PRICE = "wheel_lastPrice";
constexpr const char* SHOP_AD_LAST_TIME = "shopAd_lastTime";
constexpr const char* NOTIFICATION_ON = "notification_on";
constexpr const char* NOTIFICATION_IOS_ASKED = "notification_ios_asked";
constexpr const char* NOTIFICATION_IOS_GRANTED = "notification_ios_granted";
constexpr const char* SOUND_EFFECTS_ON = "sound_effects_on";
constexpr const char* MUSIC_ON = "music_on";
constexpr const char* REDUCED_MOTION = "reduced_motion";

// Doubles as the default for an absent key, so a challenge list needs no stored length. In return
// -1 cannot be an entry, because reading would stop there.
constexpr int32_t END_OF_LIST = -1;

}  // namespace

// Looked up anew on each call rather than kept, so a store that appears or goes away is noticed at
// the next access. The fallback is a member of this component, so what is written there is lost
// with it; nothing here copies it to the real store.
platform::SettingsStore& PlayerPrefsManager::Store() {
    if (platform::SettingsStore* store = Services::Get().store) return *store;
    return fallback;
}

void PlayerPrefsManager::Init() {
    sb.clear();
    // Keys up to 64 characters are then built without a new allocation; a longer one simply makes
    // the string grow.
    sb.reserve(64);
    if (!Services::Get().store) engine::Log::Warning("player data: no settings store; progress lasts only this run");
    platform::SettingsStore& store = Store();
    // ActiveKey() returns a string of its own and leaves sb alone, unlike Key().
    activeBackground = store.GetInt(ActiveKey(BonusType::BACKGROUND), 0);
    activeBall = store.GetInt(ActiveKey(BonusType::BALL), 0);
    highScore = store.GetInt(HIGHSCORE, 0);
    coins = store.GetInt(COINS, 0);
}

// ---------------------------------------------------------------- cache

void PlayerPrefsManager::SetHighScore(int32_t i) {
    // Stored without a comparison, so the caller decides whether this is a new best; a lower
    // number replaces a higher one.
    Store().SetInt(HIGHSCORE, i);
    highScore = i;
}

// The cached count is the old total until the last line, and both reports take their difference
// from it: going from 100 to 130 reports 30, going from 130 to 80 reports -50. Setting coins any
// earlier would turn the difference into 0.
void PlayerPrefsManager::SetCoins(int32_t i) {
    // Reported first, so the statistics still see the old count; 64-bit so large counts cannot overflow.
    if (StatisticsManager* statistics = GetComponent<StatisticsManager>()) {
        statistics->DiamondsGainedEvent(int64_t{i} - coins, int64_t{coins} + i);
    }
    // Runs even without a statistics component, and gets spending too, as a negative difference.
    PlayRecords::AddDiamondsEarned(*this, int64_t{i} - coins);
    Store().SetInt(COINS, i);
    coins = i;
}

int32_t PlayerPrefsManager::GetLastCoins() { return Store().GetInt(COINS_LAST, -1); }
void PlayerPrefsManager::SetLastCoins(int32_t c) { Store().SetInt(COINS_LAST, c); }

// ---------------------------------------------------------------- shop items

bool PlayerPrefsManager::IsOwned(BonusType type, int32_t id) { return GetBool(Key(type, "_", id, "_owned"), false); }
void PlayerPrefsManager::SetOwned(BonusType type, int32_t id, bool b) { SetBool(Key(type, "_", id, "_owned"), b); }

bool PlayerPrefsManager::IsUnlocked(BonusType type, int32_t id) {
    // Item 1 has no predecessor, so it is answered without the store. Item 3 looks only at the
    // flag "BALL_2_owned" (for a ball), not at whether item 2 was itself unlocked.
    if (id == 1) return true;
    return IsOwned(type, id - 1);
}

// Reads the store rather than the cached fields, so it also answers for a kind that has no field.
int32_t PlayerPrefsManager::GetActive(BonusType type) { return Store().GetInt(ActiveKey(type), 0); }
bool PlayerPrefsManager::IsActive(BonusType type, int32_t id) { return GetActive(type) == id; }

void PlayerPrefsManager::SetActive(BonusType type, int32_t i) {
    Store().SetInt(ActiveKey(type), i);

    // Only these two kinds have a cached field; any other kind is stored and nothing more.
    if (type == BonusType::BALL) {
        activeBall = i;
    } else if (type == BonusType::BACKGROUND) {
        activeBackground = i;
    }
}

// ---------------------------------------------------------------- ball multipliers

void PlayerPrefsManager::SetBallMultipliers(const std::vector<double>& d) {
    // The transaction needs a name: it groups the writes only while it lives, and an unnamed one
    // would end before the loop begins.
    const auto list = OneCommit();  // one list, one sync: never half an old list and half a new one
    for (size_t i = 0; i < d.size(); ++i) {
        // Narrowed to float for the store, so a value such as 0.1 comes back slightly different
        // from the double passed in. Entry 0 is written too, though reading starts at entry 1.
        Store().SetFloat(Key("ballmultiplier_", static_cast<int64_t>(i)), static_cast<float>(d[i]));
    }
}

// Fills a fixed array in key order and stops at the first 0.0, which is also what an absent key
// gives. With 1.5 and 2.0 stored for balls 1 and 2 and nothing for ball 3, the result is 1.0, 1.5,
// 2.0 and six zeros.
std::vector<double> PlayerPrefsManager::GetBallMultipliers() {
    std::vector<double> multipliers(BALL_MULTIPLIER_COUNT, 0.0);
    multipliers[0] = 1.0;  // the standard ball
    // Declared outside the loop because the check after it needs the index: a full list leaves i
    // at 9, the first key beyond the array, and the warning then names ball 8.
    int32_t i = 1;
    for (; i < BALL_MULTIPLIER_COUNT; ++i) {
        const float value = Store().GetFloat(Key("ballmultiplier_", i), 0.0f);
        if (value == 0.0f) return multipliers;
        multipliers[i] = value;
    }
    // A list that goes on past the last ball id has no place in the array: it is cut there.
    if (Store().GetFloat(Key("ballmultiplier_", i), 0.0f) != 0.0f) {
        engine::Log::Warning("player data: ball multipliers stored past ball " + std::to_string(i - 1) +
                             " are ignored");
    }
    return multipliers;
}

// ---------------------------------------------------------------- challenges

int32_t PlayerPrefsManager::GetChallengeProgress(std::string_view challengeId) {
    // Key() returns a reference to sb, so here and below it is used within the same statement and
    // not held across another Key() call.
    return Store().GetInt(Key("challenge_progress_", challengeId), 0);
}
void PlayerPrefsManager::SetChallengeProgress(std::string_view challengeId, int32_t progress) {
    Store().SetInt(Key("challenge_progress_", challengeId), progress);
}
int32_t PlayerPrefsManager::GetChallengeLevel(std::string_view challengeId) {
    return Store().GetInt(Key("challenge_level_", challengeId), 0);
}
void PlayerPrefsManager::SetChallengeLevel(std::string_view challengeId, int32_t level) {
    Store().SetInt(Key("challenge_level_", challengeId), level);
}
int32_t PlayerPrefsManager::GetChallengeMaxLevel(std::string_view challengeId) {
    return Store().GetInt(Key("challenge_maxLevel_", challengeId), 0);
}
void PlayerPrefsManager::SetChallengeMaxLevel(std::string_view challengeId, int32_t maxLevel) {
    Store().SetInt(Key("challenge_maxLevel_", challengeId), maxLevel);
}

std::vector<int32_t> PlayerPrefsManager::GetChallengeGoal(std::string_view challengeId) {
    return GetList("challenge_goal_", challengeId);
}
void PlayerPrefsManager::SetChallengeGoal(std::string_view challengeId, const std::vector<int32_t>& goal) {
    SetList("challenge_goal_", challengeId, goal);
}
std::vector<int32_t> PlayerPrefsManager::GetChallengeReward(std::string_view challengeId) {
    return GetList("challenge_reward_", challengeId);
}
void PlayerPrefsManager::SetChallengeReward(std::string_view challengeId, const std::vector<int32_t>& reward) {
    SetList("challenge_reward_", challengeId, reward);
}

bool PlayerPrefsManager::IsChallengeRewardClaimed(std::string_view challengeId, int32_t rewardIndex) {
    // Each reward has its own flag: index 2 of a challenge "x" is kept under
    // "challenge_rewardClaimed_x_2".
    return GetBool(Key("challenge_rewardClaimed_", challengeId, "_", rewardIndex), false);
}
void PlayerPrefsManager::SetChallengeRewardClaimed(std::string_view challengeId, int32_t rewardIndex, bool claimed) {
    SetBool(Key("challenge_rewardClaimed_", challengeId, "_", rewardIndex), claimed);
}

// Collects entries from index 0 until a key reads as END_OF_LIST. A gap therefore ends the list:
// with entries 0, 1 and 3 stored, only the first two are returned. A challenge with nothing stored
// gives an empty vector, while a stored 0 is an ordinary entry.
std::vector<int32_t> PlayerPrefsManager::GetList(std::string_view prefix, std::string_view challengeId) {
    std::vector<int32_t> values;
    for (int32_t n = 0;; ++n) {
        const int32_t value = Store().GetInt(Key(prefix, challengeId, "_", n), END_OF_LIST);
        if (value == END_OF_LIST) return values;
        values.push_back(value);
    }
}

void PlayerPrefsManager::SetList(std::string_view prefix, std::string_view challengeId,
                                 const std::vector<int32_t>& values) {
    // No end mark is written; on fresh keys the absent one after the last entry ends the list.
    // Each entry is a write of its own, so a caller that needs the whole list to land together
    // holds OneCommit() around the call.
    for (size_t n = 0; n < values.size(); ++n) {
        Store().SetInt(Key(prefix, challengeId, "_", static_cast<int64_t>(n)), values[n]);
    }
}

// ---------------------------------------------------------------- first run and beginner games

bool PlayerPrefsManager::HasPlayedBefore() { return GetBool(PLAYED_BEFORE, false); }
void PlayerPrefsManager::SetPlayedBefore(bool b) { SetBool(PLAYED_BEFORE, b); }
int32_t PlayerPrefsManager::GetSkipGameCount() { return Store().GetInt(GAME_COUNT_SKIP, 0); }
void PlayerPrefsManager::SetSkipGameCount(int32_t number) { Store().SetInt(GAME_COUNT_SKIP, number); }

// ---------------------------------------------------------------- timed rewards

int64_t PlayerPrefsManager::GetLastDailyBonusTime() { return GetTicks(DAILY_BONUS_LAST_TIME); }
void PlayerPrefsManager::SetLastDailyBonusTime() { SetTicksNow(DAILY_BONUS_LAST_TIME); }
int32_t PlayerPrefsManager::GetDailyBonusStreak() { return Store().GetInt(DAILY_BONUS_STREAK, 1); }
void PlayerPrefsManager::SetDailyBonusStreak(int32_t i) { Store().SetInt(DAILY_BONUS_STREAK, i); }
int64_t PlayerPrefsManager::GetWheelLastTime() { return GetTicks(WHEEL_LAST_TIME); }
void PlayerPrefsManager::SetWheelLastTime() { SetTicksNow(WHEEL_LAST_TIME); }
int32_t PlayerPrefsManager::GetUnclaimedWheelPrice() { return Store().GetInt(WHEEL_LAST_PRICE, 0); }
void PlayerPrefsManager::SetUnclaimedWheelPrice(int32_t price) { Store().SetInt(WHEEL_LAST_PRICE, price); }
int64_t PlayerPrefsManager::GetLastShopAdTime() { return GetTicks(SHOP_AD_LAST_TIME); }
void PlayerPrefsManager::SetLastShopAdTime() { SetTicksNow(SHOP_AD_LAST_TIME); }

// from_chars skips no blanks and takes no plus sign, and stop must reach the end: "120" gives 120
// and "-5" gives -5, while "12x" or a number too large for 64 bits gives 0, which callers read as
// never.
int64_t PlayerPrefsManager::ParseTicks(std::string_view text) {
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, ticks);
    if (ec != std::errc{} || stop != end) return 0;
    return ticks;
}

// Reading can also write, when the stamp lies ahead of the clock. With now at 400, a stored 300 is
// returned as it is, while a stored 500 is overwritten with 400 and 400 is returned.
int64_t PlayerPrefsManager::GetTicks(const char* key) {
    const int64_t stamp = ParseTicks(Store().GetString(key, "0"));
    const GameManager* manager = Controller();
    // Without a ready clock there is nothing to compare with, so the stamp is returned uncorrected
    // and the check waits for a later reading.
    if (stamp == 0 || !manager || !manager->TimeReady()) return stamp;
    const int64_t now = manager->GetTime();
    if (stamp <= now) return stamp;
    // Stamped under a clock that ran ahead (a server's bad date, or ours now runs behind): from
    // here it counts as taken now, so no wait is longer than its own period, and it is stored so,
    // or it would lie ahead again at the next reading.
    engine::Log::Warning(std::string("player data: ") + key + " lay ahead of the trusted time; counted from now");
    Store().SetString(key, std::to_string(now));
    return now;
}

// Uses the same clock that GetTicks() compares against, and writes the decimal form that
// ParseTicks() reads back.
void PlayerPrefsManager::SetTicksNow(const char* key) {
    const GameManager* manager = Controller();
    if (!manager) {
        // Without the controller there is no trusted clock, and "0" would read as "never taken".
        engine::Log::Warning(std::string("player data: no trusted clock; ") + key + " is left as it was");
        return;
    }
    Store().SetString(key, std::to_string(manager->GetTime()));
}

// ---------------------------------------------------------------- notifications

bool PlayerPrefsManager::IsNotificationsOn() { return GetBool(NOTIFICATION_ON, true); }
void PlayerPrefsManager::SetNotificationsOn(bool b) { SetBool(NOTIFICATION_ON, b); }
bool PlayerPrefsManager::IsSoundEffectsOn() { return GetBool(SOUND_EFFECTS_ON, true); }
void PlayerPrefsManager::SetSoundEffectsOn(bool b) { SetBool(SOUND_EFFECTS_ON, b); }
bool PlayerPrefsManager::IsMusicOn() { return GetBool(MUSIC_ON, true); }
void PlayerPrefsManager::SetMusicOn(bool b) { SetBool(MUSIC_ON, b); }
bool PlayerPrefsManager::IsReducedMotion() { return GetBool(REDUCED_MOTION, false); }
void PlayerPrefsManager::SetReducedMotion(bool b) { SetBool(REDUCED_MOTION, b); }
bool PlayerPrefsManager::IsFullScreen() { return GetBool(FULLSCREEN, false); }
void PlayerPrefsManager::SetFullScreen(bool b) { SetBool(FULLSCREEN, b); }

int32_t PlayerPrefsManager::GetRecord(std::string_view name) { return Store().GetInt(Key("record_", name), 0); }
void PlayerPrefsManager::SetRecord(std::string_view name, int32_t value) { Store().SetInt(Key("record_", name), value); }

bool PlayerPrefsManager::HasIOSNotificationAsked() { return GetBool(NOTIFICATION_IOS_ASKED, false); }
void PlayerPrefsManager::SetIOSNotificationAsked(bool b) { SetBool(NOTIFICATION_IOS_ASKED, b); }
bool PlayerPrefsManager::IsIOSNotificationGranted() { return GetBool(NOTIFICATION_IOS_GRANTED, false); }
void PlayerPrefsManager::SetIOSNotificationGranted(bool b) { SetBool(NOTIFICATION_IOS_GRANTED, b); }

std::string PlayerPrefsManager::GetNotification(NotificationManager::NotificationType type) {
    // The kind enters the key as its enum number, so renumbering NotificationType would attach
    // stored records to other kinds. Shop keys carry the kind's name instead.
    return Store().GetString(Key("notification_", type), "");
}
void PlayerPrefsManager::SetNotification(NotificationManager::NotificationType type, const std::string& record) {
    Store().SetString(Key("notification_", type), record);
}
void PlayerPrefsManager::RemoveNotification(NotificationManager::NotificationType type) {
    Store().SetString(Key("notification_", type), "");
}

// ---------------------------------------------------------------- booleans

// Stored as 0 or 1; only 1 reads as true.
bool PlayerPrefsManager::GetBool(const std::string& key, bool def) { return Store().GetInt(key, def ? 1 : 0) == 1; }
// The key is often a reference to sb itself, so composing another key in here before the store
// call would change it.
void PlayerPrefsManager::SetBool(const std::string& key, bool b) { Store().SetInt(key, b ? 1 : 0); }

}  // namespace game
