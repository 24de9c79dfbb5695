#include "engine/FirstDraws.h"

namespace engine {

namespace {

// The standard's 64-bit Mersenne Twister (std::mt19937_64).
constexpr uint64_t MULTIPLIER = 6364136223846793005ull;
constexpr uint64_t MATRIX = 0xB5026F5AA96619E9ull;
constexpr uint64_t UPPER = 0xFFFFFFFF80000000ull, LOWER = 0x7FFFFFFFull;

uint64_t Temper(uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555ull;
    z ^= (z << 17) & 0x71D67FFFEDA60000ull;
    z ^= (z << 37) & 0xFFF7EEE000000000ull;
    return z ^ (z >> 43);
}

}  // namespace

FirstDraws::FirstDraws(uint64_t seed) {
    // The seeding recurrence, word after word, as far as the first draws reach.
    uint64_t word = seed;
    low_[0] = word;
    for (uint64_t i = 1; i < MIDDLE + MAX; ++i) {
        word = MULTIPLIER * (word ^ (word >> 62)) + i;
        if (i <= MAX) low_[i] = word;
        if (i >= MIDDLE) middle_[i - MIDDLE] = word;
    }
}

uint64_t FirstDraws::Next() {
    const int i = next_ < MAX ? next_++ : MAX - 1;
    // Word i of the first twist: the words after it and half way along are still as seeded.
    const uint64_t y = (low_[i] & UPPER) | (low_[i + 1] & LOWER);
    return Temper(middle_[i] ^ (y >> 1) ^ ((y & 1) ? MATRIX : 0));
}

}  // namespace engine
