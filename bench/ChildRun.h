// Runs this benchmark program again as a child for one measured job (a cold start, a run of
// frames) and reports how long it took to signal and how much memory it peaked at.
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
    double secondsToSignal = 0;  // from spawning until the child wrote its byte
    double peakMiB = 0;          // the child's peak resident memory
};

// The child side: writes one byte to the pipe named by QV_BENCH_SIGNAL_FD (if any).
inline void Signal() {
    const char* fd = std::getenv("QV_BENCH_SIGNAL_FD");
    if (!fd) return;
    const char byte = 1;
    [[maybe_unused]] auto n = write(std::atoi(fd), &byte, 1);
}

// Runs `/proc/self/exe --child <job>` and waits for it.
inline Outcome Run(const std::string& job) {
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
    std::string self = "/proc/self/exe", flag = "--child", name = job;
    char* argv[] = {self.data(), flag.data(), name.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        close(fds[0]);
        close(fds[1]);
        return out;
    }
    close(fds[1]);
    char byte = 0;
    const bool signalled = read(fds[0], &byte, 1) == 1;
    out.secondsToSignal = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return out;
    out.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    out.ok = signalled && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
