// The game's remote settings: fetched once per run from the configured address and kept here.
// Only "shortAd_rate" is defined; it stays at its start value unless a remote answer arrives.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "game/services/RemoteConfigParser.h"

namespace platform {
struct HttpResponse;
}

namespace game {

class RemoteConfigManager : public engine::Component {
public:
    static constexpr const char* SHORT_AD_RATE_KEY = "shortAd_rate";
    static constexpr int32_t START_SHORT_AD_RATE = 5;    // until a remote answer arrives
    static constexpr int32_t MISSING_SHORT_AD_RATE = 3;  // a remote answer without the key

    // Where an answer came from: only a remote one changes the settings.
    enum class ConfigOrigin { Default,
                              Cached,
                              Remote };

    struct ConfigResponse {
        ConfigOrigin origin = ConfigOrigin::Default;
        RemoteConfigParser::Settings appConfig;
        int32_t GetInt(const std::string& key, int32_t def) const;
    };

    int32_t shortAdRate = START_SHORT_AD_RATE;

    // Sets the start value and fetches the configuration from the settings' address (none: no fetch).
    // The answer arrives through the HTTP client's Poll.
    void Init();

    // The end of a fetch.
    void ApplyRemoteSettings(const ConfigResponse& response);

    // Turns an HTTP answer into the configuration's answer: remote when it is a 2xx with a JSON
    // object; otherwise the defaults, with a log line saying why.
    static ConfigResponse FromHttp(const platform::HttpResponse& http);
};

}  // namespace game
