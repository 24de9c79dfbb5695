// The player's key-value store: 32-bit ints, 32-bit floats and strings under text keys.
// A key holds one value of one type; reading it as another type, or reading a key that holds
// nothing, gives the caller's default. Used on the main thread only.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t def) const = 0;
    virtual float GetFloat(const std::string& key, float def) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def) const = 0;

    // Each setter replaces whatever the key held, of any type.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) const = 0;  // holds a value of any type
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;  // every key back to its default
};

}  // namespace platform
