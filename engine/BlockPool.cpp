#include "engine/BlockPool.h"

#include <array>
#include <new>

namespace engine::blockpool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 32;    // size classes every 32 bytes...
constexpr std::size_t kLargest = 2048;  // ...up to this; larger blocks go to the heap
constexpr std::size_t kClasses = kLargest / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// The free blocks of each size class. Blocks are never handed back to the heap: the pool holds at
// most as many as were live at once.
thread_local std::array<FreeBlock*, kClasses> freeLists{};

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* block = freeLists[c]) {
        freeLists[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!kPooled || bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[c];
    freeLists[c] = freed;
}

bool Pooled() { return kPooled; }

}  // namespace engine::blockpool
