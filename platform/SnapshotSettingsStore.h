// The player's store as one snapshot: every value kept in memory and written whole, as one JSON
// text, to a StoreSlot after each change. The browser keeps its data this way in one localStorage
// item, so each write replaces all of it at once: whatever the page does when it is closed, the
// item holds the state before a change or after it, never half of one.
//
// A change is in the slot when its setter returns, as on the desktop. Inside a transaction the
// changes are gathered and written together when the outermost one commits. A write the browser
// refuses (its storage full or off) keeps everything in memory, says so in SaveProblem, and the
// next change writes the whole state again. A snapshot that is
// not ours (no JSON, another shape) is set aside and the store starts empty; a single value that
// does not read back (wrong type tag, a number out of range) reads as the caller's default.
#pragma once
#include <memory>
#include <string>

#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "platform/StoreSlot.h"

namespace platform {

class SnapshotSettingsStore final : public SettingsStore {
public:
    explicit SnapshotSettingsStore(std::unique_ptr<StoreSlot> slot);
    ~SnapshotSettingsStore() override;

    int32_t GetInt(const std::string& key, int32_t def) const override { return values_.GetInt(key, def); }
    float GetFloat(const std::string& key, float def) const override { return values_.GetFloat(key, def); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return values_.GetString(key, def);
    }
    void SetInt(const std::string& key, int32_t value) override { Changed(values_.Put(key, value)); }
    void SetFloat(const std::string& key, float value) override { Changed(values_.Put(key, value)); }
    void SetString(const std::string& key, const std::string& value) override { Changed(values_.Put(key, value)); }
    bool HasKey(const std::string& key) const override { return values_.HasKey(key); }
    void DeleteKey(const std::string& key) override { Changed(values_.Erase(key)); }
    void DeleteAll() override { Changed(values_.EraseAll()); }

    // Changes from here until the matching commit are written together; transactions nest and the
    // outermost commit writes. The store's end writes a transaction left open.
    void BeginTransaction() override;
    void CommitTransaction() override;
    const std::string& SaveProblem() const override { return saveProblem_; }

    // The snapshot's text for `values` (the format the slot holds).
    static std::string Encode(const MemorySettingsStore& values);
    // Reads a snapshot into `values`; false when the text is not a snapshot at all. Values that
    // do not read back are skipped (counted in *skipped).
    static bool Decode(const std::string& text, MemorySettingsStore& values, int* skipped);

private:
    void Changed(bool changed);
    void Write();

    std::unique_ptr<StoreSlot> slot_;
    MemorySettingsStore values_;
    int depth_ = 0;
    bool dirty_ = false;
    std::string saveProblem_;
};

}  // namespace platform
