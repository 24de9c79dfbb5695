// Gives one test its own set of the game's outside services and puts the previous set back after.
#pragma once
#include "game/services/Services.h"

class ServicesScope {
public:
    ServicesScope() : saved_(game::Services::Get()) { game::Services::Get() = game::Services{}; }
    ~ServicesScope() { game::Services::Get() = saved_; }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

    game::Services& operator*() const { return game::Services::Get(); }
    game::Services* operator->() const { return &game::Services::Get(); }

private:
    game::Services saved_;
};
