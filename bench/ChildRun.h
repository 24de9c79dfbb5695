// Runs this benchmark program again as a child for one measured job (a cold start, a run of
// frames), or another program, and reports how long it took to signal and to exit, how much
// memory it peaked at and what figure it reported.
#pragma once
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace benchchild {

struct Outcome {
    bool ok = false;
    double secondsToSignal = 0;        // from spawning until the child wrote its byte (or exited)
    double secondsToSecondSignal = 0;  // until its second byte, when asked for (else its first)
    double secondsToExit = 0;          // from spawning until the child was gone
    double peakMiB = 0;                // the child's peak resident memory
    std::string report;                // what the child wrote after its byte (see Report)
};

// The child side: writes one byte to the pipe named by QV_BENCH_SIGNAL_FD (if any).
inline void Signal() {
    const char* fd = std::getenv("QV_BENCH_SIGNAL_FD");
    if (!fd) return;
    const char byte = 1;
    [[maybe_unused]] auto n = write(std::atoi(fd), &byte, 1);
}

// The child side: writes a line of text for the parent after its byte (a figure it measured).
inline void Report(const std::string& text) {
    const char* fd = std::getenv("QV_BENCH_SIGNAL_FD");
    if (!fd) return;
    [[maybe_unused]] auto n = write(std::atoi(fd), text.data(), text.size());
}

// Runs `argv` (the program first) as a fresh process and waits for it to end. With `signals` 2 the
// child's second byte is a second moment (a child that writes one byte has both at its first).
inline Outcome RunProgram(std::vector<std::string> argv, int signals = 1);

// Runs `/proc/self/exe --child <job>` and waits for it.
inline Outcome Run(const std::string& job) { return RunProgram({"/proc/self/exe", "--child", job}); }

inline Outcome RunProgram(std::vector<std::string> args, int signals) {
    Outcome out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const std::string signalFd = "QV_BENCH_SIGNAL_FD=" + std::to_string(fds[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QV_BENCH_SIGNAL_FD=", 0) != 0) env.push_back(*e);
    env.push_back(signalFd);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        close(fds[0]);
        close(fds[1]);
        return out;
    }
    close(fds[1]);
    char byte = 0;
    const bool signalled = read(fds[0], &byte, 1) == 1;
    out.secondsToSignal = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.secondsToSecondSignal = out.secondsToSignal;
    if (signalled && signals > 1 && read(fds[0], &byte, 1) == 1)
        out.secondsToSecondSignal = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char text[256];
    for (ssize_t n; (n = read(fds[0], text, sizeof text)) > 0;) out.report.append(text, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return out;
    out.secondsToExit = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!signalled) out.secondsToSignal = out.secondsToSecondSignal = out.secondsToExit;  // no signal: its exit
    out.peakMiB = usage.ru_maxrss / 1024.0;                                               // kilobytes on Linux
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

// Off-screen unless the caller chose otherwise: a software renderer without a GL stack.
inline void UseOffscreenDefaults() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace benchchild
