#include "platform/MemorySettingsStore.h"

#include "platform/DecimalText.h"

namespace platform {

namespace {

// Floats compare by their bits: -0.0 differs from 0.0, and a NaN equals the same NaN, so a set
// of the value already stored is always recognised as one.
bool SameValue(const SettingValue& a, const SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        return FloatBits(*f) == FloatBits(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

template <typename T>
T MemorySettingsStore::Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

int32_t MemorySettingsStore::GetInt(const std::string& key, int32_t def) const { return Get(key, def); }
float MemorySettingsStore::GetFloat(const std::string& key, float def) const { return Get(key, def); }
std::string MemorySettingsStore::GetString(const std::string& key, const std::string& def) const {
    return Get(key, def);
}

bool MemorySettingsStore::Put(const std::string& key, SettingValue value) {
    auto [it, inserted] =
        values_.try_emplace(key, std::move(value));  // leaves `value` alone when the key exists
    if (inserted) return true;
    if (SameValue(it->second, value)) return false;
    it->second = std::move(value);
    return true;
}

bool MemorySettingsStore::Erase(const std::string& key) { return values_.erase(key) > 0; }

bool MemorySettingsStore::EraseAll() {
    if (values_.empty()) return false;
    values_.clear();
    return true;
}

}  // namespace platform
