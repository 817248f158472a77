#include "engine/base/BlockPool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <new>

namespace engine::detail {
namespace {
constexpr std::size_t kChunkBytes = 16 * 1024;
}

// A free block keeps its link in its last word, so that under AddressSanitizer
// the rest, the first words (where an object's vtable pointer sits) included,
// stays poisoned and a use after the end is still caught.
struct BlockPool::Free {
    Free* next;
};

BlockPool::BlockPool(std::size_t s, std::size_t l) : step(s), largest(l), heads(l / s + 1, nullptr) {}

void* BlockPool::Take(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    const std::size_t bytes = cls * step;
    if (!heads[cls]) Refill(cls);
    Free* block = heads[cls];
    auto* link = reinterpret_cast<Free**>(reinterpret_cast<char*>(block) + bytes - sizeof(Free*));
    heads[cls] = *link;
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

void BlockPool::Give(void* p, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    const std::size_t bytes = cls * step;
    auto* link = reinterpret_cast<Free**>(static_cast<char*>(p) + bytes - sizeof(Free*));
    *link = heads[cls];
    heads[cls] = static_cast<Free*>(p);
    ASAN_POISON_MEMORY_REGION(p, bytes - sizeof(Free*));
}

// A new chunk cut into blocks, listed in address order.
void BlockPool::Refill(std::size_t cls) {
    const std::size_t bytes = cls * step;
    const std::size_t count = kChunkBytes / bytes;
    auto* chunk = static_cast<char*>(::operator new(count * bytes, std::align_val_t{std::max<std::size_t>(step, 64)}));
    chunks.push_back(chunk);
    for (std::size_t i = count; i-- > 0;) {
        char* block = chunk + i * bytes;
        *reinterpret_cast<Free**>(block + bytes - sizeof(Free*)) = heads[cls];
        heads[cls] = reinterpret_cast<Free*>(block);
        ASAN_POISON_MEMORY_REGION(block, bytes - sizeof(Free*));
    }
}

}  // namespace engine::detail
