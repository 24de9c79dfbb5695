/*
 * Carries a request from the game to the page and back. Get starts a fetch and files the callback
 * under the request's number, the page queues the answer as JSON, and Poll empties this client's
 * part of the queue and runs the matching callbacks. All clients share the queue and the
 * numbering, so each answer also names its client.
 */
#include "frontend/web/FetchHttpClient.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace frontend {

namespace {

// JavaScript bodies: clang-format would break their arrows and operators.
// clang-format off
// The page side: answers are kept in Module.qvHttp.done until the game takes them, one at a time,
// as JSON text {client, id, status, error, headers: [[name, value]...], body}.
EM_JS(int, qv_http_client, (), {
    if (!Module.qvHttp) Module.qvHttp = {nextClient : 1, nextId : 1, done : [], live : new Set()};
    const client = Module.qvHttp.nextClient++;
    Module.qvHttp.live.add(client);
    return client;
});

// A fetch still running is not aborted: with the client gone from the live set its late answer is
// dropped, and the filter clears those already queued.
EM_JS(void, qv_http_close, (int client), {
    Module.qvHttp.live.delete(client);
    Module.qvHttp.done = Module.qvHttp.done.filter(a => a.client !== client);
});

EM_JS(int, qv_http_get, (int client, const char* address, int timeoutSeconds), {
    const http = Module.qvHttp;
    const id = http.nextId++;
    const url = UTF8ToString(address);
    const answer = (fields) => {
        if (http.live.has(client)) http.done.push(Object.assign({client, id, status : 0, error : "", headers : [], body : ""}, fields));
    };
    let parsed = null;
    try {
        // A relative address is resolved against the page's own. One that cannot be parsed throws
        // and leaves `parsed` null, which the next check answers with an error.
        parsed = new URL(url, document.baseURI);
    } catch (e) {
    }
    if (!parsed || (parsed.protocol !== "http:" && parsed.protocol !== "https:")) {
        // Answered on the next turn of the page's loop, never inside Get.
        setTimeout(() => answer({error : "only http and https addresses are fetched"}), 0);
        return id;
    }
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutSeconds * 1000);
    fetch(parsed.href, {cache : "no-store", signal : abort.signal, credentials : "omit"})
        .then(async (response) => {
            const body = await response.text();
            answer({status : response.status, headers : Array.from(response.headers.entries()), body});
        })
        .catch((e) => answer({error : abort.signal.aborted ? "no answer in time" : String(e && e.message || e)}))
        .finally(() => clearTimeout(timer));
    return id;
});

// Takes this client's oldest answer off the queue, or returns 0 when there is none. The text is
// allocated on the game's heap and the caller must free it. The size counts UTF-8 bytes, not
// characters: "é" needs 2, and 3 with the closing NUL.
EM_JS(char*, qv_http_take, (int client), {
    const http = Module.qvHttp;
    const index = http.done.findIndex(a => a.client === client);
    if (index < 0) return 0;
    const text = JSON.stringify(http.done.splice(index, 1)[0]);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

struct Answer {
    int id = 0;
    platform::HttpResponse response;
};

bool ReadAnswer(const char* text, Answer* out) {
    // With exceptions turned off here, bad JSON gives a discarded value, which is not an object
    // and so fails the next line.
    const nlohmann::json a = nlohmann::json::parse(text, nullptr, false);
    if (!a.is_object() || !a.value("id", nlohmann::json()).is_number_integer()) return false;
    out->id = a["id"].get<int>();
    out->response.status = a.value("status", 0);
    out->response.error = a.value("error", std::string());
    out->response.body = a.value("body", std::string());
    if (const auto h = a.find("headers"); h != a.end() && h->is_array()) {
        for (const nlohmann::json& pair : *h) {
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
                out->response.AddHeader(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    // Status 0 means no HTTP answer came, so it is always given a reason.
    if (out->response.status == 0 && out->response.error.empty()) out->response.error = "no response";
    return true;
}

}  // namespace

FetchHttpClient::FetchHttpClient() : client_(qv_http_client()) {}

FetchHttpClient::~FetchHttpClient() { qv_http_close(client_); }

void FetchHttpClient::Get(const std::string& url, Callback done) {
    // Filing the callback after the fetch has started is in time, since answers are queued in a
    // later turn of the page and read only by Poll.
    const int id = qv_http_get(client_, url.c_str(), TIMEOUT_SECONDS);
    pending_[id] = std::move(done);
}

void FetchHttpClient::Poll() {
    // Only the answers here now: a callback's own new request is answered in a later Poll.
    std::vector<Answer> answers;
    while (char* text = qv_http_take(client_)) {
        Answer a;
        const bool read = ReadAnswer(text, &a);
        std::free(text);
        if (read) answers.push_back(std::move(a));
    }
    for (Answer& a : answers) {
        auto it = pending_.find(a.id);
        if (it == pending_.end()) continue;
        // Moved out and erased before it runs, because the callback may call Get, which changes
        // pending_, and Pending should no longer count this request.
        Callback done = std::move(it->second);
        pending_.erase(it);
        done(a.response);
    }
}

}  // namespace frontend
