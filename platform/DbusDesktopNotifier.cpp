/*
 * Shows and withdraws desktop notifications through method calls on a private D-Bus connection.
 * The constructor finds a bus address, connects, registers and asks the notification server for
 * its name. A failure at any of these steps, or in a later Notify, goes through Unavailable, which
 * leaves connection_ null. That null pointer is the state the other methods test first, and
 * nothing here reconnects. Notify blocks for the server's id, while Close sends its message
 * without waiting for an answer.
 */
#include "platform/DbusDesktopNotifier.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
// Milliseconds for each blocking call on its own, during which the calling thread stands still.
constexpr int REPLY_TIMEOUT_MS = 500;

// The user's session bus: the address the session announces, else the usual socket of a
// systemd user session. Empty when there is none; then nothing tries to start one.
std::string SessionBusAddress() {
    // A variable that is set but empty counts as unset and falls through to the socket.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string socket = std::string(runtime) + "/bus";
    // With XDG_RUNTIME_DIR at /run/user/1000 this gives "unix:path=/run/user/1000/bus". F_OK only
    // asks whether the path exists; whether a bus answers there shows on connecting.
    return access(socket.c_str(), F_OK) == 0 ? "unix:path=" + socket : std::string();
}

// libdbus wants an error initialised before use and freed afterwards. One scope can serve several
// calls in a row only because the code returns as soon as one of them fails.
struct ErrorScope {
    DBusError error;
    ErrorScope() { dbus_error_init(&error); }
    ~ErrorScope() { dbus_error_free(&error); }
    bool set() const { return dbus_error_is_set(&error); }
    std::string message() const { return error.message ? error.message : "unknown error"; }
};

struct MessageDeleter {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageDeleter>;

Message Call(const char* method) { return Message(dbus_message_new_method_call(SERVICE, PATH, INTERFACE, method)); }

}  // namespace

DbusDesktopNotifier::DbusDesktopNotifier(std::string appName, std::string busAddress) : appName_(std::move(appName)) {
    if (busAddress.empty()) busAddress = SessionBusAddress();
    if (busAddress.empty()) {
        Unavailable("no session bus");
        return;
    }
    ErrorScope err;
    // A private connection is not shared with other libdbus users in the process, so its owner
    // must close it before dropping the last reference.
    connection_ = dbus_connection_open_private(busAddress.c_str(), &err.error);
    if (!connection_) {
        Unavailable("cannot reach the session bus (" + err.message() + ")");
        return;
    }
    // With this flag on, libdbus ends the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection_, false);
    // Registering gives the connection its name on the bus, which must happen before other
    // messages are sent.
    if (!dbus_bus_register(connection_, &err.error)) {
        Unavailable("the session bus refused the game (" + err.message() + ")");
        return;
    }
    // The server answers this even when it is started on demand by the bus.
    Message call = Call("GetServerInformation");
    Message reply(dbus_connection_send_with_reply_and_block(connection_, call.get(), REPLY_TIMEOUT_MS, &err.error));
    const char *name = nullptr, *vendor = nullptr, *version = nullptr, *specVersion = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), &err.error, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &vendor,
                                         DBUS_TYPE_STRING, &version, DBUS_TYPE_STRING, &specVersion, DBUS_TYPE_INVALID)) {
        Unavailable("no notification server (" + err.message() + ")");
        return;
    }
    // The four strings point into the reply's memory, so the name is copied before the reply is
    // released.
    serverName_ = name;
}

DbusDesktopNotifier::~DbusDesktopNotifier() {
    if (!connection_) return;
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
}

// connection_ is still null here when no address was found or connecting failed; then only the
// line is logged. Otherwise clearing the pointer keeps the destructor from closing the connection
// twice.
void DbusDesktopNotifier::Unavailable(const std::string& why) {
    LogLine("desktop notifications unavailable: " + why);
    if (!connection_) return;
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
    connection_ = nullptr;
}

uint32_t DbusDesktopNotifier::Notify(const std::string& title, const std::string& body) {
    if (!connection_) return 0;
    // Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as, hints a{sv}, expire_timeout i)
    Message call = Call("Notify");
    const char* app = appName_.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    // Zero asks for a new notification instead of replacing one already shown.
    const dbus_uint32_t replaces = 0;
    const dbus_int32_t expire = -1;  // the server's own default
    DBusMessageIter args, actions, hints;
    // The arguments must follow the signature above in order and type. libdbus takes the address
    // of each value, even for strings, hence the named locals.
    dbus_message_iter_init_append(call.get(), &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
    // An empty array still has to be opened and closed, because the message carries its element
    // type. There are no actions and no hints.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    dbus_message_iter_close_container(&args, &actions);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

    ErrorScope err;
    Message reply(dbus_connection_send_with_reply_and_block(connection_, call.get(), REPLY_TIMEOUT_MS, &err.error));
    dbus_uint32_t id = 0;
    if (!reply || !dbus_message_get_args(reply.get(), &err.error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
        // A server that went away stays away for this run: one line, not one a second.
        Unavailable("the notification server did not answer (" + err.message() + ")");
        return 0;
    }
    // The notification specification rules out 0 as an id, which leaves it free to mean failure.
    return id;
}

void DbusDesktopNotifier::Close(uint32_t id) {
    // 0 is what a failed Notify returns, so a caller can pass its result here unchecked.
    if (!connection_ || id == 0) return;
    Message call = Call("CloseNotification");
    const dbus_uint32_t which = id;
    dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &which, DBUS_TYPE_INVALID);
    dbus_message_set_no_reply(call.get(), true);
    dbus_connection_send(connection_, call.get(), nullptr);
    // Sending only queues the message, and no main loop here would write it out later.
    dbus_connection_flush(connection_);
}

}  // namespace platform
