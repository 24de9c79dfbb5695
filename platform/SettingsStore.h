// The player's key-value store: 32-bit ints, 32-bit floats and strings under text keys.
// A key holds one value of one type; reading it as another type, or reading a key that holds
// nothing, gives the caller's default. Used on the main thread only.
//
// Every change reaches the disk in a transaction. A set, delete or wipe made outside one is a
// transaction of its own, committed before the call returns. Changes the player would call one
// thing (a purchase: the diamonds and the item; a reward: the diamonds and its time stamp; the end
// of a game: payout, high score, challenge progress, counters) are made inside one
// SettingsStore::Transaction, and then:
//   - reads see each change at once, as always;
//   - the file holds either all of them or none of them, whatever happens: a killed process, a
//     power cut, a full disk;
//   - they are on disk when the outermost transaction ends (transactions nest; the inner ones
//     only join the outer one);
//   - a commit that fails keeps the changes in memory and says why in SaveProblem(); every later
//     commit then writes the whole state in memory again, in one transaction, until one succeeds,
//     so the file never holds a part of a unit and the next commit after the disk has room brings
//     it up to date.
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

    // Use Transaction rather than these two: every Begin needs its Commit.
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;

    // Empty while the player's progress reaches the disk; otherwise why it cannot, in a few words
    // for the screen after "Progress cannot be saved: " ("disk full", "folder read-only").
    virtual const std::string& SaveProblem() const = 0;

    // One unit of work: the changes made while it lives are committed together when it ends.
    class Transaction {
    public:
        explicit Transaction(SettingsStore* store) : store_(store) {
            if (store_) store_->BeginTransaction();
        }
        ~Transaction() {
            if (store_) store_->CommitTransaction();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore* store_;
    };
};

}  // namespace platform
