// A settings store that lives in memory only: for tests, and the cache behind SqliteSettingsStore.
#pragma once
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/SettingsStore.h"

namespace platform {

// One stored value; its alternative is the key's type.
using SettingValue = std::variant<int32_t, float, std::string>;

class MemorySettingsStore final : public SettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t def) const override;
    float GetFloat(const std::string& key, float def) const override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetInt(const std::string& key, int32_t value) override { Put(key, value); }
    void SetFloat(const std::string& key, float value) override { Put(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    void DeleteKey(const std::string& key) override { Erase(key); }
    void DeleteAll() override { EraseAll(); }
    // Memory has nothing to commit and never fails to.
    void BeginTransaction() override {}
    void CommitTransaction() override {}
    const std::string& SaveProblem() const override { return none_; }

    // Stores `value` under `key`; false when the key already held exactly it (same type, same bits).
    bool Put(const std::string& key, SettingValue value);
    bool Erase(const std::string& key);                       // false when the key held nothing
    bool EraseAll();                                          // false when the store was empty
    const SettingValue* Find(const std::string& key) const {  // nullptr when the key holds nothing
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    size_t Size() const { return values_.size(); }
    const std::unordered_map<std::string, SettingValue>& Values() const { return values_; }

private:
    template <typename T>
    T Get(const std::string& key, const T& def) const;

    std::unordered_map<std::string, SettingValue> values_;
    std::string none_;  // no problem to report
};

}  // namespace platform
