/*
 * Fetches the remote settings and takes the ad rate from them. Init() sets the start value and
 * sends the request; the callback has FromHttp() check the answer and hands the result to
 * ApplyRemoteSettings(). A failure at any step leaves the rate as it was.
 */
#include "game/services/RemoteConfigManager.h"

#include "engine/Log.h"
#include "engine/Ref.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/HttpClient.h"

namespace game {

int32_t RemoteConfigManager::ConfigResponse::GetInt(const std::string& key, int32_t def) const {
    auto it = appConfig.find(key);
    return it == appConfig.end() ? def : it->second;
}

void RemoteConfigManager::Init() {
    // Set before the early returns, so the rate is valid with no address, no client or no answer
    // yet.
    shortAdRate = START_SHORT_AD_RATE;
    const Services& services = Services::Get();
    if (!services.settings || services.settings->remoteConfigUrl.empty()) return;  // defaults only
    if (!services.http) {
        engine::Log::Warning("remote configuration: no HTTP client; the defaults stay");
        return;
    }
    // The answer may come after this component is gone; the callback then finds an empty reference
    // and drops it.
    engine::Ref<RemoteConfigManager> self(this);
    services.http->Get(services.settings->remoteConfigUrl, [self](const platform::HttpResponse& http) {
        if (RemoteConfigManager* manager = self.get()) manager->ApplyRemoteSettings(FromHttp(http));
    });
}

RemoteConfigManager::ConfigResponse RemoteConfigManager::FromHttp(const platform::HttpResponse& http) {
    // Starts with origin Default, so each early return below yields an answer that
    // ApplyRemoteSettings() ignores.
    ConfigResponse response;
    if (!http.error.empty()) {
        engine::Log::Warning("remote configuration: fetch failed: " + http.error);
        return response;
    }
    if (http.status < 200 || http.status > 299) {
        engine::Log::Warning("remote configuration: fetch failed: HTTP " + std::to_string(http.status));
        return response;
    }
    std::string why;
    auto settings = RemoteConfigParser::Parse(http.body, &why);
    if (!settings) {
        engine::Log::Warning("remote configuration: the answer is not a JSON object of settings: " + why);
        return response;
    }
    response.origin = ConfigOrigin::Remote;
    response.appConfig = std::move(*settings);
    return response;
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse& response) {
    if (response.origin != ConfigOrigin::Remote) return;
    // A remote answer without the key sets the rate to 3 rather than keeping 5; one that holds 7
    // sets 7.
    shortAdRate = response.GetInt(SHORT_AD_RATE_KEY, MISSING_SHORT_AD_RATE);
}

}  // namespace game
