// Reads the pictures a screen is about to show on a thread of its own, while the main thread opens
// the window and draws the first frame: each baked sprite's pixels read from its file and laid out
// as its texture holds them (PaddedPicture), so that making its texture on the main thread (SDL
// stays there) is the upload alone. Pictures are prepared in the order given; one the main thread
// asks for before the thread has started on it, the main thread prepares itself. Once started, the
// thread waits for more until Finish: a thread already running takes up a picture within
// microseconds, where a new one can start milliseconds late on a busy machine.
// Without threads (QV_NO_THREADS) it prepares nothing: the first frame would wait for all of it.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/BackgroundTask.h"
#include "engine/Sprite.h"
#include "frontend/sdl/PaddedPicture.h"

namespace frontend {

class PicturePrefetch {
public:
    PicturePrefetch() = default;
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Queues the baked ones of `sprites` (those whose pixels are read from a file), each once,
    // after those queued before, and starts the thread if it is not running (with none, it starts
    // to wait for those asked for next).
    void Start(const std::vector<engine::SpritePtr>& sprites);
    // The prepared picture of `sprite` as it stands (its version unchanged since Start), waiting
    // while the thread is on it; nothing when it was not asked for or not started on yet (then
    // the thread leaves it to the caller). While the thread is on it, `meanwhile` (if any) is
    // called again and again, a short piece of the caller's own work each time, until the picture
    // is ready or it returns false (nothing left to do): then the caller just waits.
    std::optional<PaddedPicture> Take(const engine::Sprite& sprite, const std::function<bool()>& meanwhile = {});
    // Stops after the picture the thread is on, and lets go of every one not taken.
    void Finish();
    // Pictures handed over prepared since it was made.
    int taken() const { return taken_; }

private:
    enum class State { Queued,
                       Working,
                       Done,
                       Gone };
    struct Item {
        engine::SpritePtr sprite;
        uint32_t version;
        State state;
        std::optional<PaddedPicture> picture;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;  // more to read, or the thread is to stop
    std::deque<Item> items_;        // stays where it is while more are queued
    size_t next_ = 0;               // the first the thread has not looked at
    bool running_ = false, stop_ = false;
    int taken_ = 0;
    engine::BackgroundTask thread_;
};

}  // namespace frontend
