// Work that goes beside the game on a thread of its own, or, in a build without threads (the
// browser's: there a std::thread aborts the page), at once in the caller. Where the system has no
// thread to spare the work runs in the caller too, so it is always done.
//
//   engine::BackgroundTask check;
//   check.Start([this] { VerifyTheFile(); });  // returns at once where there are threads
//   ...
//   check.Wait();                              // the work is over
#pragma once
#include <functional>
#if !defined(QV_NO_THREADS)
#include <thread>
#endif

namespace engine {

class BackgroundTask {
public:
    // Whether this build starts threads of its own at all (QV_NO_THREADS turns them off).
#if defined(QV_NO_THREADS)
    static constexpr bool THREADS = false;
#else
    static constexpr bool THREADS = true;
#endif

    BackgroundTask() = default;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    ~BackgroundTask() { Wait(); }

    // Runs `work` on a thread of its own and returns true; without threads (or without one to
    // spare) runs it here, before returning false. A task still running is waited for first.
    bool Start(std::function<void()> work);
    // Returns once the work started last is over.
    void Wait();

private:
#if !defined(QV_NO_THREADS)
    std::thread thread_;
#endif
};

}  // namespace engine
