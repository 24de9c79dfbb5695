// A one-line progress bar on a terminal: done out of total, games per second and the time left,
// redrawn in place a few times a second. Silent when the stream is not a terminal.
#pragma once
#include <chrono>
#include <cstdio>

namespace app {

class ProgressBar {
public:
    ProgressBar(std::FILE* stream, long long total);
    ~ProgressBar() { Clear(); }
    // Takes the bar off the line, for what is printed next.
    void Clear();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Update(long long done);
    bool Shown() const { return shown_; }

private:
    std::FILE* stream_;
    long long total_;
    bool shown_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace app
