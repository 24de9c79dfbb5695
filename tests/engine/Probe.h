// Components for the engine tests: a Probe writes every hook it receives into a shared log
// ("Awake A", "Update A", ...), so a test can read the order the engine called them in.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace enginetest {

using Log = std::vector<std::string>;

class Probe : public engine::Component {
public:
    explicit Probe(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    std::function<void(Probe&)> onAwake, onUpdate, onLateUpdate;

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int fixedUpdates = 0;

private:
    void Note(const char* hook) { log_->push_back(std::string(hook) + " " + gameObject().name); }
    std::shared_ptr<Log> log_;
};

// The entries of `log` that start with `prefix`, in order.
inline Log Only(const Log& log, const std::string& prefix) {
    Log out;
    for (const auto& line : log)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// A component with no behaviour of its own: somewhere to start routines.
class Host : public engine::Component {};

}  // namespace enginetest
