// The one way into the player's lasting data: knows every stored key, its type and default, and how
// lists and moments in time are laid out in single values. Every setter writes through at once.
#pragma once
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/bonuses/BonusType.h"
#include "game/rewards/NotificationManager.h"
#include "platform/MemorySettingsStore.h"

namespace game {

class PlayerPrefsManager : public engine::Component {
public:
    // One multiplier per ball id, 0 (the standard ball) to 8.
    static constexpr int BALL_MULTIPLIER_COUNT = 9;

    // The cache: read freely, change only through the setters.
    int32_t activeBackground = 0;
    int32_t activeBall = 0;
    int32_t highScore = 0;
    int32_t coins = 0;

    // Loads the cache from the store; again after a wipe of the store, so the cache shows the defaults.
    void Init();

    // One unit of the player's data: every change made while it lives reaches the disk together
    // with the others, or none does (a purchase, a reward, the end of a game).
    platform::SettingsStore::Transaction OneCommit() { return platform::SettingsStore::Transaction(&Store()); }

    void SetHighScore(int32_t i);
    // `i` is the new total. Reports the change to the statistics before storing it.
    void SetCoins(int32_t i);
    int32_t GetLastCoins();  // -1: no count shown on the main menu yet
    void SetLastCoins(int32_t c);

    // Shop items: item 1 is always unlocked, item n once item n - 1 is owned.
    bool IsOwned(BonusType type, int32_t id);
    void SetOwned(BonusType type, int32_t id, bool b);
    bool IsUnlocked(BonusType type, int32_t id);
    // The store's key of the chosen item of a kind ("BALL_active"), for readers without a manager.
    static std::string ActiveKey(BonusType type) { return std::string(BonusTypeName(type)) + "_active"; }
    int32_t GetActive(BonusType type);

    bool IsActive(BonusType type, int32_t id);
    void SetActive(BonusType type, int32_t i);

    // Score multiplier per ball id; a stored 0.0 ends the list.
    void SetBallMultipliers(const std::vector<double>& d);
    std::vector<double> GetBallMultipliers();  // always BALL_MULTIPLIER_COUNT entries, entry 0 is 1.0

    int32_t GetChallengeProgress(std::string_view challengeId);
    void SetChallengeProgress(std::string_view challengeId, int32_t progress);
    int32_t GetChallengeLevel(std::string_view challengeId);
    void SetChallengeLevel(std::string_view challengeId, int32_t level);
    int32_t GetChallengeMaxLevel(std::string_view challengeId);
    void SetChallengeMaxLevel(std::string_view challengeId, int32_t maxLevel);
    // Lists end at the first stored -1; writing one leaves any longer old tail in place.
    std::vector<int32_t> GetChallengeGoal(std::string_view challengeId);
    void SetChallengeGoal(std::string_view challengeId, const std::vector<int32_t>& goal);
    std::vector<int32_t> GetChallengeReward(std::string_view challengeId);
    void SetChallengeReward(std::string_view challengeId, const std::vector<int32_t>& reward);
    bool IsChallengeRewardClaimed(std::string_view challengeId, int32_t rewardIndex);
    void SetChallengeRewardClaimed(std::string_view challengeId, int32_t rewardIndex, bool claimed);

    bool HasPlayedBefore();
    void SetPlayedBefore(bool b);
    int32_t GetSkipGameCount();
    void SetSkipGameCount(int32_t number);

    // Moments as ticks (100 ns since 0001-01-01 UTC); 0 means never. The setters store the trusted
    // clock's current time.
    int64_t GetLastDailyBonusTime();
    void SetLastDailyBonusTime();
    int32_t GetDailyBonusStreak();  // 1 to 6; 1 when never taken
    void SetDailyBonusStreak(int32_t i);
    int64_t GetWheelLastTime();
    void SetWheelLastTime();
    int32_t GetUnclaimedWheelPrice();
    void SetUnclaimedWheelPrice(int32_t price);
    int64_t GetLastShopAdTime();
    void SetLastShopAdTime();

    bool IsNotificationsOn();
    void SetNotificationsOn(bool b);
    bool HasIOSNotificationAsked();
    void SetIOSNotificationAsked(bool b);
    bool IsIOSNotificationGranted();
    void SetIOSNotificationGranted(bool b);
    // The stored record of the scheduled notification of a kind, in its record form; empty: none.
    // The key carries the kind's number ("notification_2" for the daily bonus).
    std::string GetNotification(NotificationManager::NotificationType type);
    void SetNotification(NotificationManager::NotificationType type, const std::string& record);
    void RemoveNotification(NotificationManager::NotificationType type);

    // The settings panel's switches, each on or off and kept across runs.
    bool IsSoundEffectsOn();  // default on
    void SetSoundEffectsOn(bool b);
    bool IsMusicOn();  // default on
    void SetMusicOn(bool b);
    bool IsReducedMotion();  // default off
    void SetReducedMotion(bool b);
    bool IsFullScreen();                                     // default off; a desktop's window
    static constexpr const char* FULLSCREEN = "fullscreen";  // read by the desktop before its window opens
    void SetFullScreen(bool b);

    // The player's records, each a count under "record_" + its name; 0 when never counted (a
    // profile from before records were kept).
    int32_t GetRecord(std::string_view name);
    void SetRecord(std::string_view name, int32_t value);

    // Reads a stored tick stamp: the whole text must be a signed decimal number, anything else is 0.
    static int64_t ParseTicks(std::string_view text);

private:
    platform::SettingsStore& Store();

    // Composes a key from its parts in `sb`; valid until the next key is composed.
    template <class... Parts>
    const std::string& Key(const Parts&... parts) {
        sb.clear();
        (Append(parts), ...);
        return sb;
    }
    void Append(std::string_view text) { sb += text; }
    void Append(const char* text) { sb += text; }
    void Append(BonusType type) { sb += BonusTypeName(type); }
    void Append(int64_t number) {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
        sb.append(digits, end);
    }
    void Append(int32_t number) { Append(static_cast<int64_t>(number)); }
    void Append(NotificationManager::NotificationType type) { Append(static_cast<int64_t>(type)); }

    bool GetBool(const std::string& key, bool def);
    void SetBool(const std::string& key, bool b);
    std::vector<int32_t> GetList(std::string_view prefix, std::string_view challengeId);
    void SetList(std::string_view prefix, std::string_view challengeId, const std::vector<int32_t>& values);
    int64_t GetTicks(const char* key);
    void SetTicksNow(const char* key);

    std::string sb;                          // the one buffer composite keys are built in
    platform::MemorySettingsStore fallback;  // used only when the game runs without a store
};

}  // namespace game
