#include "engine/BlockPool.h"

#include <array>
#include <new>

namespace engine::blockpool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif
#else
constexpr bool POOLED = true;
#endif

constexpr std::size_t GRANULE = 32;    // size classes every 32 bytes...
constexpr std::size_t LARGEST = 2048;  // ...up to this; larger blocks go to the heap
constexpr std::size_t CLASSES = LARGEST / GRANULE;

struct FreeBlock {
    FreeBlock* next;
};

// The free blocks of each size class. Blocks are never handed back to the heap: the pool holds at
// most as many as were live at once.
thread_local std::array<FreeBlock*, CLASSES> freeLists{};

std::size_t ClassOf(std::size_t bytes) { return (bytes + GRANULE - 1) / GRANULE - 1; }

}  // namespace

void* Allocate(std::size_t bytes) {
    if (!POOLED || bytes == 0 || bytes > LARGEST) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* block = freeLists[c]) {
        freeLists[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * GRANULE);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!POOLED || bytes == 0 || bytes > LARGEST) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[c];
    freeLists[c] = freed;
}

bool Pooled() { return POOLED; }

}  // namespace engine::blockpool
