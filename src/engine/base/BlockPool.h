#pragma once
// Memory blocks by size class for the many small things the engine makes and
// ends: routine frames, components, objects (engine-internal). Blocks are cut
// from large chunks in address order, so things made one after another sit
// side by side and a frame's pass over them streams through memory. Blocks
// are reused, never given back. Main thread only, like the engine itself.
// A pool's users make it on first use and keep it for the whole run, since
// blocks may come back from static destructors.
#include <cstddef>
#include <new>
#include <vector>

namespace engine::detail {

class BlockPool {
public:
    // Sizes up to `largest` bytes, in steps of `step` bytes (a power of two,
    // which is also every block's alignment).
    BlockPool(std::size_t step, std::size_t largest);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    bool Fits(std::size_t size) const { return size <= largest; }
    void* Take(std::size_t size);
    void Give(void* block, std::size_t size) noexcept;
    // For a class's operator new and delete: a block when the size fits, else the heap.
    void* Allocate(std::size_t size) { return Fits(size) ? Take(size) : ::operator new(size); }
    void Deallocate(void* p, std::size_t size) noexcept {
        if (Fits(size)) Give(p, size);
        else ::operator delete(p, size);
    }

private:
    struct Free;
    std::size_t ClassOf(std::size_t size) const { return size ? (size + step - 1) / step : 1; }
    void Refill(std::size_t cls);

    std::size_t step;
    std::size_t largest;
    std::vector<Free*> heads;  // per size class
    std::vector<void*> chunks;
};

}  // namespace engine::detail
