#pragma once
// A table's rows keyed by row id, enumerated in the order they were added (the
// row order of the table document). Queries, books and shops rely on that order.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Row>
class TableMap {
public:
    struct Entry {
        // The row takes its fields' own defaults; nothing is zeroed first.
        explicit Entry(int id) : id(id) {}
        int id;
        Row row;
    };

    // The row of that id, or null. Valid until rows are added; the tables are
    // read-only once loaded.
    const Row* Find(int id) const {
        const int32_t at = Lookup(id);
        return at < 0 ? nullptr : &entries[static_cast<size_t>(at)].row;
    }
    bool Contains(int id) const { return Lookup(id) >= 0; }

    // Adds a default row at the end and returns it to be filled; null, and the
    // map unchanged, when the id is already there.
    Row* TryEmplace(int id) {
        if ((entries.size() + 1) * 2 > slots.size()) Rehash(entries.size() + 1);
        const size_t mask = slots.size() - 1;
        size_t i = Hash(id) & mask;
        for (; slots[i].index >= 0; i = (i + 1) & mask)
            if (slots[i].id == id) return nullptr;
        slots[i] = {id, static_cast<int32_t>(entries.size())};
        return &entries.emplace_back(id).row;  // built in place: no row moved
    }

    // Adds the row at the end; false, and the map unchanged, when the id is already there.
    bool TryAdd(int id, Row&& row) {
        Row* slot = TryEmplace(id);
        if (slot) *slot = std::move(row);
        return slot != nullptr;
    }

    // Moves every row of `other` to the end, in its order; a row whose id is
    // already here is dropped and its id passed to `onRepeated`.
    template <class OnRepeated>
    void Append(TableMap&& other, OnRepeated onRepeated) {
        Reserve(size() + other.size());
        for (Entry& e : other.entries)
            if (!TryAdd(e.id, std::move(e.row))) onRepeated(e.id);
        other = TableMap();
    }

    void Reserve(size_t count) {
        entries.reserve(count);
        if (count * 2 > slots.size()) Rehash(count);
    }

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    // Entries in insertion order; `for (const auto& [id, row] : map)`.
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    // Open addressing over (id, entry index) slots, at most half full.
    static size_t Hash(int id) {
        // Runs of eight consecutive ids (the common case) share one cache line
        // of slots; the runs themselves are spread by a mix of the higher bits.
        uint32_t h = static_cast<uint32_t>(id) >> 3;
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
        return (static_cast<size_t>(h) << 3) | (static_cast<uint32_t>(id) & 7u);
    }

    int32_t Lookup(int id) const {
        if (slots.empty()) return -1;
        const size_t mask = slots.size() - 1;
        for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (slot.index < 0 || slot.id == id) return slot.index;
        }
    }

    size_t FreeSlot(int id) const {
        const size_t mask = slots.size() - 1;
        size_t i = Hash(id) & mask;
        while (slots[i].index >= 0) i = (i + 1) & mask;
        return i;
    }

    void Rehash(size_t count) {
        size_t capacity = 16;
        while (capacity < count * 2) capacity *= 2;
        slots.assign(capacity, Slot{});
        for (size_t e = 0; e < entries.size(); ++e) slots[FreeSlot(entries[e].id)] = {entries[e].id, static_cast<int32_t>(e)};
    }

    // The id is kept beside its entry's index so that probing stays in this array.
    struct Slot {
        int id = 0;
        int32_t index = -1;  // -1: free
    };

    std::vector<Entry> entries;
    std::vector<Slot> slots;
};
