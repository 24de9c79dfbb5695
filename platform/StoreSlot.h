// One named place that keeps a whole text and replaces it in one step: the browser's localStorage
// item, or a plain map in tests. SnapshotSettingsStore keeps the player's data in one.
#pragma once
#include <optional>
#include <string>

namespace platform {

class StoreSlot {
public:
    virtual ~StoreSlot() = default;
    // The text last written; none when nothing was ever written (or it was removed).
    virtual std::optional<std::string> Read() const = 0;
    // Replaces the text whole; false (and the old text kept) when it could not be stored, e.g. the
    // browser's quota is full.
    virtual bool Write(const std::string& text) = 0;
    // Keeps `text` beside the slot under a name of its own, for a person to look at: a damaged
    // snapshot is set aside, never silently dropped.
    virtual void SetAside(const std::string& text) = 0;
};

}  // namespace platform
