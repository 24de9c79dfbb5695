/*
 * Draws a bar over itself on one terminal line, with the average speed since construction and the
 * time left by that speed. Update() notes that a bar is on the line, and Clear() erases it only
 * then.
 */
#include "app/ProgressBar.h"

#include <unistd.h>

#include <string>

namespace app {

ProgressBar::ProgressBar(std::FILE* stream, long long total)
    : stream_(stream), total_(total), shown_(isatty(fileno(stream)) == 1), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Clear() {
    if (!drawn_) return;
    std::fputs("\r\033[K", stream_);
    std::fflush(stream_);
    drawn_ = false;
}

void ProgressBar::Update(long long done) {
    if (!shown_ || total_ <= 0) return;
    const auto now = std::chrono::steady_clock::now();
    // The last count is drawn however soon it comes, so the bar ends full.
    if (done < total_ && now - lastDraw_ < std::chrono::milliseconds(200)) return;
    lastDraw_ = now;
    drawn_ = true;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? done / seconds : 0;
    const long long left = rate > 0 ? static_cast<long long>((total_ - done) / rate) : -1;
    constexpr int WIDTH = 30;
    // Multiplying first keeps the fraction: 50 of 200 gives 1500 / 200, so 7 of 30 cells.
    const int filled = static_cast<int>(WIDTH * done / total_);
    std::string bar(filled, '#');
    bar.resize(WIDTH, '.');
    char eta[32] = "--:--:--";
    if (left >= 0) std::snprintf(eta, sizeof eta, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
    std::fprintf(stream_, "\r[%s] %lld/%lld games  %.1f games/s  %s left\033[K", bar.c_str(), done, total_, rate, eta);
    std::fflush(stream_);
}

}  // namespace app
