// The outside services the game talks to, installed once at boot (see scenes/Boot.h).
// Game code reaches them here; a missing service (nullptr) means the feature quietly does nothing.
#pragma once

namespace platform {
class SettingsStore;
class HttpClient;
class AnalyticsSink;
class ShareSheet;
class DesktopNotifier;
class LocalNotifications;
struct AppSettings;
}  // namespace platform

namespace game {

struct Services {
    platform::SettingsStore* store = nullptr;                    // the player's data (write-through)
    platform::HttpClient* http = nullptr;                        // polled once per frame by the game
    platform::AnalyticsSink* analytics = nullptr;                // app events
    platform::ShareSheet* share = nullptr;                       // the share action of the game-over screen
    platform::DesktopNotifier* notifier = nullptr;               // the desktop's notifications (desktop builds)
    platform::LocalNotifications* phoneNotifications = nullptr;  // a phone's own scheduler, when on one
    const platform::AppSettings* settings = nullptr;
    bool isTestLab = false;  // automated test device: no analytics

    static Services& Get() {
        static Services services;
        return services;
    }
};

}  // namespace game
