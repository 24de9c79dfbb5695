// Counts the heap allocations of a benchmark program: the global operator new is replaced to add
// one to `allocations` on every call. Include it in exactly one file of a program (each benchmark
// here is one file), since a program may replace operator new only once.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Counted on their way in only; the frees pair with the mallocs above.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }  // NOLINT
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
