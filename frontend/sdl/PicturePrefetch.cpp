#include "frontend/sdl/PicturePrefetch.h"

#include <algorithm>
#include <thread>

namespace frontend {

PicturePrefetch::~PicturePrefetch() { Finish(); }

void PicturePrefetch::Start(const std::vector<engine::SpritePtr>& sprites) {
    if (!engine::BackgroundTask::THREADS) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const engine::SpritePtr& s : sprites) {
            // Only pictures read from a file: a sprite holding its pixels may be changed by the game.
            if (!s || !s->pixels.empty() || !s->source || s->width <= 0 || s->height <= 0) continue;
            const bool listed = std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.sprite->id == s->id; });
            if (!listed) items_.push_back({s, s->version, State::Queued, std::nullopt});
        }
        if (running_) {
            wake_.notify_one();
            return;
        }
        running_ = true;
    }
    thread_.Start([this] { Work(); });  // the last thread, if any, has ended its work
}

void PicturePrefetch::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;; ++next_) {
        wake_.wait(lock, [&] { return stop_ || next_ < items_.size(); });
        if (stop_) break;
        Item& item = items_[next_];
        if (item.state != State::Queued) continue;
        item.state = State::Working;
        const engine::SpritePtr sprite = item.sprite;
        lock.unlock();
        const std::vector<uint8_t> rgba = sprite->source->ReadPixels();
        std::optional<PaddedPicture> picture;
        if (rgba.size() >= static_cast<size_t>(sprite->width) * sprite->height * 4)
            picture = PaddedPicture::From(rgba.data(), sprite->width, sprite->height);
        lock.lock();
        item.picture = std::move(picture);
        item.state = State::Done;
    }
    running_ = false;
}

std::optional<PaddedPicture> PicturePrefetch::Take(const engine::Sprite& sprite, const std::function<bool()>& meanwhile) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.sprite->id == sprite.id; });
    if (it == items_.end() || it->state == State::Gone) return std::nullopt;
    if (it->state == State::Queued) {
        it->state = State::Gone;  // the caller makes it now
        return std::nullopt;
    }
    // The items stay where they are while the lock is let go: only Finish clears them, and the
    // caller is the one thread that would call it.
    while (it->state == State::Working && meanwhile) {
        lock.unlock();
        const bool more = meanwhile();
        lock.lock();
        if (!more) break;
    }
    // The rest of the wait spins: the picture is a fraction of a millisecond from done, and a thread
    // put to sleep can take longer than that to be woken on a busy machine.
    while (it->state != State::Done) {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
    it->state = State::Gone;
    std::optional<PaddedPicture> picture = std::move(it->picture);
    it->picture.reset();
    if (!picture || it->version != sprite.version) return std::nullopt;
    ++taken_;
    return picture;
}

void PicturePrefetch::Finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.Wait();
    std::lock_guard<std::mutex> lock(mutex_);
    items_.clear();
    next_ = 0;
    stop_ = running_ = false;
}

}  // namespace frontend
