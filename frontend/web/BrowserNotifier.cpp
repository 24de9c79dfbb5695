/*
 * Passes reminders to the browser through JavaScript bodies that share one table, Module.qvNotes.
 * The constructor makes that table, so it has to run before a reminder is shown or closed. Notify
 * returns the number a notification is kept under, and Close finds it again by that number; 0
 * means nothing was shown.
 */
#include "frontend/web/BrowserNotifier.h"

#include <emscripten.h>

namespace frontend {

namespace {

// JavaScript bodies: clang-format would break their arrows and operators.
// clang-format off
EM_JS(void, qv_notify_setup, (), {
    Module.qvNotes = {next : 1, shown : new Map(), told : false};
    Module.qvNotes.tell = (why) => {
        if (Module.qvNotes.told) return;
        Module.qvNotes.told = true;
        console.log("Quorvane: reminders are unavailable (" + why + ")");
    };
    if (typeof Notification === "undefined") Module.qvNotes.tell("this browser has no notifications");
    else if (Notification.permission === "denied") Module.qvNotes.tell("notifications are blocked for this page");
});

// "default" counts as available: the first reminder asks for the permission.
EM_JS(int, qv_notify_available, (), {
    return typeof Notification !== "undefined" && Notification.permission !== "denied" ? 1 : 0;
});

EM_JS(int, qv_notify_show, (const char* titleText, const char* bodyText), {
    const notes = Module.qvNotes;
    if (typeof Notification === "undefined") return 0;
    const title = UTF8ToString(titleText), body = UTF8ToString(bodyText);
    if (Notification.permission === "default") {
        // The answer comes in a later turn of the page, after this call has returned 0. The
        // reminder that prompts the question is therefore not shown itself; one sent after the
        // player agrees is.
        Notification.requestPermission().then((answer) => {
            if (answer !== "granted") notes.tell("the player did not allow notifications");
        });
        return 0;
    }
    if (Notification.permission !== "granted") return 0;
    try {
        const id = notes.next++;
        const n = new Notification(title, {body, icon : "icon-192.png"});
        // Dropping the entry on close keeps the map to notifications still open, so a later
        // qv_notify_close with this number finds nothing and returns.
        n.onclose = () => notes.shown.delete(id);
        notes.shown.set(id, n);
        return id;
    } catch (e) {
        // Some browsers throw from the constructor even with permission granted; that ends as 0,
        // like a refusal.
        notes.tell(String(e && e.message || e));
        return 0;
    }
});

EM_JS(void, qv_notify_close, (int id), {
    const n = Module.qvNotes.shown.get(id);
    if (!n) return;
    Module.qvNotes.shown.delete(id);
    n.close();
});
// clang-format on

}  // namespace

BrowserNotifier::BrowserNotifier() { qv_notify_setup(); }

bool BrowserNotifier::Available() const { return qv_notify_available() != 0; }

uint32_t BrowserNotifier::Notify(const std::string& title, const std::string& body) {
    return static_cast<uint32_t>(qv_notify_show(title.c_str(), body.c_str()));
}

void BrowserNotifier::Close(uint32_t id) {
    if (id != 0) qv_notify_close(static_cast<int>(id));
}

}  // namespace frontend
