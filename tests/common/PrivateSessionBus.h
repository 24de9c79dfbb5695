// A private D-Bus session bus with a mock freedesktop notification server on it, for the tests of
// desktop notifications: the bus daemon that dbus-run-session starts, and python3-dbusmock's
// notification daemon logging every call to a file. Where either is missing, `why` says so and
// the test skips with that message.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/common/TempFolder.h"

class PrivateSessionBus {
public:
    PrivateSessionBus() {
        if (access("/usr/bin/dbus-daemon", X_OK) != 0) {
            why = "no dbus-daemon (Debian package dbus-daemon)";
            return;
        }
        if (std::system("/usr/bin/python3 -c 'import dbusmock' >/dev/null 2>&1") != 0) {
            why = "no python3-dbusmock";
            return;
        }
        StartDaemon();
        if (address_.empty()) return;
        StartMock();
    }
    ~PrivateSessionBus() {
        Stop(mock_);
        Stop(daemon_);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool ready() const { return why.empty(); }
    const std::string& address() const { return address_; }

    // The mock server's log of calls so far.
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits up to five seconds for `part` to show in the log.
    bool LogContains(const std::string& part) const {
        for (int i = 0; i < 500; ++i) {
            if (Log().find(part) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Takes the notification server off the bus; the bus stays.
    void StopServer() {
        Stop(mock_);
        mock_ = -1;
    }

    std::string why;  // empty when the bus and the server are up

private:
    void StartDaemon() {
        int out[2];
        if (pipe(out) != 0) {
            why = "no pipe";
            return;
        }
        daemon_ = fork();
        if (daemon_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        if (line.empty()) why = "dbus-daemon gave no address";
        address_ = line;
    }

    void StartMock() {
        log_ = dir_ / "calls.log";
        mock_ = fork();
        if (mock_ == 0) {
            setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
            const int devnull = open("/dev/null", 1);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl("/usr/bin/python3", "python3", "-m", "dbusmock", "--template", "notification_daemon", "-l",
                  log_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Ready once the server owns its name on the bus.
        const std::string ask = "/usr/bin/dbus-send --bus='" + address_ +
                                "' --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "
                                "string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'";
        for (int i = 0; i < 200; ++i) {
            if (std::system(ask.c_str()) == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        why = "the mock notification server did not come up";
    }

    static void Stop(pid_t pid) {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    TempFolder dir_;
    std::filesystem::path log_;
    std::string address_;
    pid_t daemon_ = -1, mock_ = -1;
};
