#include "platform/SnapshotSettingsStore.h"

#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

namespace {

// A float is kept as its bits, so every value (NaN, -0, the smallest subnormal) reads back
// exactly; JSON's numbers are doubles and have no NaN.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

constexpr int FORMAT = 1;

// One stored value from its [tag, value] pair; false when it is not one of ours.
bool DecodeValue(const nlohmann::json& pair, SettingValue* out) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) return false;
    const std::string tag = pair[0].get<std::string>();
    const nlohmann::json& v = pair[1];
    // nlohmann keeps a non-negative number as unsigned and a negative one as signed.
    if (tag == "i" && v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(INT32_MAX)) return false;
        *out = static_cast<int32_t>(n);
        return true;
    }
    if (tag == "i" && v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < INT32_MIN) return false;
        *out = static_cast<int32_t>(n);
        return true;
    }
    if (tag == "f" && v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n > UINT32_MAX) return false;
        *out = BitsFloat(static_cast<uint32_t>(n));
        return true;
    }
    if (tag == "s" && v.is_string()) {
        *out = v.get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

SnapshotSettingsStore::SnapshotSettingsStore(std::unique_ptr<StoreSlot> slot) : slot_(std::move(slot)) {
    const std::optional<std::string> text = slot_->Read();
    if (!text) return;
    int skipped = 0;
    if (!Decode(*text, values_, &skipped)) {
        LogLine("the player's saved data could not be read; it is kept aside and the game starts afresh");
        slot_->SetAside(*text);
        values_.EraseAll();
        return;
    }
    if (skipped > 0)
        LogLine("the player's saved data holds " + std::to_string(skipped) +
                " values that do not read back; they read as their defaults");
}

SnapshotSettingsStore::~SnapshotSettingsStore() {
    if (depth_ > 0 && dirty_) Write();
}

void SnapshotSettingsStore::BeginTransaction() { ++depth_; }

void SnapshotSettingsStore::CommitTransaction() {
    if (depth_ == 0) return;  // a commit without its begin changes nothing
    if (--depth_ == 0 && dirty_) Write();
}

void SnapshotSettingsStore::Changed(bool changed) {
    if (!changed) return;
    dirty_ = true;
    if (depth_ == 0) Write();
}

void SnapshotSettingsStore::Write() {
    if (slot_->Write(Encode(values_))) {
        dirty_ = false;
        saveProblem_.clear();
        return;
    }
    // Still dirty: the next change tries again with everything. Until then the game goes on with
    // the values in memory.
    if (saveProblem_.empty()) LogLine("the player's data could not be saved (the browser's storage is full or off)");
    saveProblem_ = "the browser's storage is full";
}

std::string SnapshotSettingsStore::Encode(const MemorySettingsStore& values) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : values.Values()) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            all[key] = {"i", *i};
        else if (const float* f = std::get_if<float>(&value))
            all[key] = {"f", FloatBits(*f)};
        else
            all[key] = {"s", std::get<std::string>(value)};
    }
    nlohmann::json doc = {{"format", FORMAT}, {"values", std::move(all)}};
    // A key or text that is not UTF-8 is stored with U+FFFD in place of its bad bytes rather than
    // failing the whole write.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SnapshotSettingsStore::Decode(const std::string& text, MemorySettingsStore& values, int* skipped) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    const auto format = doc.find("format");
    const auto all = doc.find("values");
    if (format == doc.end() || *format != FORMAT || all == doc.end() || !all->is_object()) return false;
    for (const auto& [key, pair] : all->items()) {
        SettingValue value;
        if (!DecodeValue(pair, &value)) {
            if (skipped) ++*skipped;
            continue;
        }
        values.Put(key, std::move(value));
    }
    return true;
}

}  // namespace platform
