// Keeps freed small blocks for the next allocation of the same size: routines (their coroutine
// frames and their states) start and end on every hit of play, and a warm game then takes its
// memory from here instead of the heap. One pool per thread; a block is freed on the thread that
// took it. Under AddressSanitizer every block goes to the heap, so misuse is still caught.
#pragma once
#include <cstddef>

namespace engine::blockpool {

// A block of at least `bytes`, aligned for any type; throws std::bad_alloc as operator new does.
void* Allocate(std::size_t bytes);
// Gives back a block from Allocate with the same `bytes`.
void Free(void* block, std::size_t bytes) noexcept;
// False under AddressSanitizer, where every block comes from the heap and goes back to it.
bool Pooled();

// An allocator over the pool, for std::allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace engine::blockpool
