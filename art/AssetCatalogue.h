// The one catalogue behind the picture and sound kits: recipes by asset name, each asset made
// once and shared. A wanted asset comes from memory, else from its baked file in the asset store
// (its bulk bytes read only when first drawn or played), else from its recipe, whose result is
// written back to the store. `Kind` says how one kind of asset is laid out in a file:
//   KIND, FOLDER                      file kind tag and store sub-folder
//   Encode(asset, meta) -> bytes span   the description and the bulk bytes to write
//   Decode(name, entry, remake)         the asset with its bulk left in the file; nullptr if the
//                                       description does not fit
//   Placeholder(name)                   what an unknown name gets (after one warning)
//   Later(name, make)                   the asset as a shell made by `make` after the first frame
//                                       (see AssetBacklog); nullptr when the kind makes it now
#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/AssetFile.h"
#include "art/AssetStore.h"

namespace art {

template <class Asset, class Kind>
class AssetCatalogue {
public:
    using Ptr = std::shared_ptr<Asset>;
    using Recipe = std::function<Ptr()>;
    using Recipes = std::map<std::string, Recipe, std::less<>>;

    explicit AssetCatalogue(Recipes recipes) : recipes_(std::move(recipes)) {}

    // The shared asset named `name`; an unknown name gets the kind's placeholder.
    Ptr Get(std::string_view name) {
        std::lock_guard lock(mutex_);
        if (auto found = loaded_.find(name); found != loaded_.end()) return found->second;
        Ptr asset = Load(name);
        loaded_.emplace(std::string(name), asset);
        return asset;
    }

    // A freshly made copy by the recipe, holding its bulk in memory; nullptr for an unknown name.
    Ptr Make(std::string_view name) const {
        auto found = recipes_.find(name);
        if (found == recipes_.end()) return nullptr;
        Ptr asset = found->second();
        Kind::Name(*asset, std::string(name));
        return asset;
    }

    // Makes `name` and writes it to the store unless a whole file of this build is there already;
    // true when the store holds it afterwards.
    bool Bake(std::string_view name) const {
        const std::string path = AssetStore::PathFor(Kind::FOLDER, name);
        if (path.empty() || !Has(name)) return false;
        if (auto entry = AssetFile::Open(path, Kind::KIND, std::string(name));
            entry && AssetFile::VerifyPayload(*entry))
            return true;
        return Store(path, name, *Make(name));
    }

    bool Has(std::string_view name) const { return recipes_.find(name) != recipes_.end(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(recipes_.size());
        for (const auto& [name, recipe] : recipes_) names.push_back(name);
        return names;
    }

    // Lets go of every shared asset, so the next Get looks at the store again (for tests and tools).
    void Forget() {
        std::lock_guard lock(mutex_);
        loaded_.clear();
    }

private:
    Ptr Load(std::string_view name) {
        if (!Has(name)) return Kind::Placeholder(std::string(name));
        const std::string path = AssetStore::PathFor(Kind::FOLDER, name);
        // Makes the asset by its recipe and writes it back where there is a store.
        auto remake = [this, path, key = std::string(name)] {
            Ptr made = Make(key);
            if (!path.empty()) Store(path, key, *made);
            return made;
        };
        if (!path.empty()) {
            if (auto entry = AssetFile::Open(path, Kind::KIND, std::string(name)))
                if (Ptr asset = Kind::Decode(std::string(name), *entry, remake)) return asset;
        }
        // No file to read: a kind that can hands out the asset now and makes it later.
        if (Ptr later = Kind::Later(std::string(name), remake)) return later;
        return remake();
    }

    bool Store(const std::string& path, std::string_view name, const Asset& asset) const {
        std::vector<uint8_t> meta;
        auto [bytes, size] = Kind::Encode(asset, meta);
        return AssetFile::Write(path, Kind::KIND, std::string(name), meta, bytes, size);
    }

    const Recipes recipes_;
    std::mutex mutex_;
    std::map<std::string, Ptr, std::less<>> loaded_;
};

// Appends a plain value's bytes to a description, and reads it back in the same order. Grown,
// then copied into: GCC 12 takes an insert of a few bytes at the end of a still empty vector for
// a write past its end once it inlines it.
template <class T>
void PutMeta(std::vector<uint8_t>& meta, const T& value) {
    const size_t at = meta.size();
    meta.resize(at + sizeof value);
    std::memcpy(meta.data() + at, &value, sizeof value);
}
template <class T>
bool TakeMeta(const std::vector<uint8_t>& meta, size_t& at, T& value) {
    if (at + sizeof value > meta.size()) return false;
    std::memcpy(&value, meta.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

}  // namespace art
