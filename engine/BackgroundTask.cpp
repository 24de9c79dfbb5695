#include "engine/BackgroundTask.h"

#include <memory>
#include <system_error>

namespace engine {

bool BackgroundTask::Start(std::function<void()> work) {
    Wait();
#if !defined(QV_NO_THREADS)
    // Held apart from the thread, so that the work is still here when no thread could be made.
    auto held = std::make_shared<std::function<void()>>(std::move(work));
    try {
        thread_ = std::thread([held] {
            if (*held) (*held)();
        });
        return true;
    } catch (const std::system_error&) {
        // No thread to spare: done here, as it would have been without threads.
    }
    work = std::move(*held);
#endif
    if (work) work();
    return false;
}

void BackgroundTask::Wait() {
#if !defined(QV_NO_THREADS)
    if (thread_.joinable()) thread_.join();
#endif
}

}  // namespace engine
