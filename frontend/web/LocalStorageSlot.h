// A StoreSlot in the browser's localStorage: one item holds the player's whole snapshot, and
// localStorage writes are synchronous, so the data is stored when Write returns.
#pragma once
#include <string>

#include "platform/StoreSlot.h"

namespace frontend {

class LocalStorageSlot final : public platform::StoreSlot {
public:
    explicit LocalStorageSlot(std::string item) : item_(std::move(item)) {}
    std::optional<std::string> Read() const override;
    bool Write(const std::string& text) override;
    // Under "<item>.damaged.<milliseconds since 1970>", so an earlier one is never overwritten.
    void SetAside(const std::string& text) override;

private:
    std::string item_;
};

}  // namespace frontend
