// Fuzzes what the player data store reads back from a file anyone may have edited: every key the
// game keeps, each holding any type and any value, must read without a crash and within the shapes
// the game relies on (nine ball multipliers, lists that end, tick stamps that read back the same).
//
// Input: records of [key byte][type byte][value]; an int or a float is 4 bytes, a string is a
// length byte and that many bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/Services.h"
#include "platform/MemorySettingsStore.h"

namespace {

using game::BonusType;
using game::PlayerPrefsManager;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"coins", "highscore", "coins_last", "BACKGROUND_active", "BALL_active",
                                      "EXTRA_LIFE_amount", "WATCHER_amount", "playedBefore", "gameCount_skip",
                                      "dailyBonus_lastTime", "dailyBonus_streak", "wheel_lastTime",
                                      "wheel_lastPrice", "shopAd_lastTime", "notification_on",
                                      "notification_ios_asked", "notification_ios_granted",
                                      "challenge_progress_hits", "challenge_level_hits", "challenge_maxLevel_hits"};
        for (int i = 0; i < 11; ++i) k.push_back("ballmultiplier_" + std::to_string(i));
        for (int i = 1; i < 4; ++i) {
            k.push_back("BALL_" + std::to_string(i) + "_owned");
            k.push_back("BACKGROUND_" + std::to_string(i) + "_owned");
        }
        for (int n = 0; n < 5; ++n) {
            k.push_back("challenge_goal_hits_" + std::to_string(n));
            k.push_back("challenge_reward_hits_" + std::to_string(n));
            k.push_back("challenge_rewardClaimed_hits_" + std::to_string(n));
        }
        return k;
    }();
    return keys;
}

void Fill(platform::MemorySettingsStore& store, const uint8_t* data, size_t size) {
    size_t i = 0;
    while (i + 2 <= size) {
        const std::string& key = Keys()[data[i] % Keys().size()];
        const uint8_t type = data[i + 1] % 3;
        i += 2;
        if (type == 2) {
            if (i >= size) return;
            const size_t length = std::min<size_t>(data[i], size - i - 1);
            store.SetString(key, std::string(reinterpret_cast<const char*>(data + i + 1), length));
            i += 1 + length;
            continue;
        }
        if (i + 4 > size) return;
        uint32_t bits;
        std::memcpy(&bits, data + i, 4);
        i += 4;
        if (type == 0) {
            store.SetInt(key, static_cast<int32_t>(bits));
        } else {
            float f;
            std::memcpy(&f, &bits, 4);
            store.SetFloat(key, f);
        }
    }
}

// A tick stamp read back and written again must read the same: "never" stays never.
void CheckTicks(int64_t ticks) {
    if (PlayerPrefsManager::ParseTicks(std::to_string(ticks)) != ticks) std::abort();
}

void CheckList(const std::vector<int32_t>& list) {
    for (const int32_t v : list)
        if (v == -1) std::abort();  // -1 ends a list; it is never an entry
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::MemorySettingsStore store;
    Fill(store, data, size);
    // The raw text under a stamp key, parsed on its own as well as through the store.
    if (size > 0) CheckTicks(PlayerPrefsManager::ParseTicks({reinterpret_cast<const char*>(data), size}));

    game::Services& services = game::Services::Get();
    services = game::Services{};
    services.store = &store;
    {
        engine::World world;
        PlayerPrefsManager& prefs = world.CreateObject("GameManager").AddComponent<PlayerPrefsManager>();
        prefs.Init();
        if (prefs.coins != store.GetInt("coins", 0) || prefs.activeBall != store.GetInt("BALL_active", 0)) std::abort();
        CheckTicks(prefs.GetLastDailyBonusTime());
        CheckTicks(prefs.GetWheelLastTime());
        CheckTicks(prefs.GetLastShopAdTime());
        const std::vector<double> multipliers = prefs.GetBallMultipliers();
        if (multipliers.size() != PlayerPrefsManager::BALL_MULTIPLIER_COUNT || multipliers[0] != 1.0) std::abort();
        CheckList(prefs.GetChallengeGoal("hits"));
        CheckList(prefs.GetChallengeReward("hits"));
        for (const BonusType type : {BonusType::BALL, BonusType::BACKGROUND}) {
            if (!prefs.IsUnlocked(type, 1)) std::abort();
            for (int id = 2; id < 4; ++id)
                if (prefs.IsUnlocked(type, id) != prefs.IsOwned(type, id - 1)) std::abort();
        }
        (void)prefs.IsChallengeRewardClaimed("hits", 0);
        (void)prefs.GetDailyBonusStreak();
        (void)prefs.IsNotificationsOn();
        (void)prefs.HasPlayedBefore();
    }
    services = game::Services{};
    return 0;
}
