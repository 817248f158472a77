#pragma once
// A table's rows keyed by row id, enumerated in the order they were added (the
// row order of the table document). Queries, books and shops rely on that order.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Row>
class TableMap {
public:
    struct Entry {
        int id;
        Row row;
    };

    // The row of that id, or null. Valid until rows are added; the tables are
    // read-only once loaded.
    const Row* Find(int id) const {
        auto it = index.find(id);
        return it == index.end() ? nullptr : &entries[it->second].row;
    }
    bool Contains(int id) const { return index.contains(id); }

    // Adds the row at the end; false, and the map unchanged, when the id is already there.
    bool TryAdd(int id, Row&& row) {
        auto [it, added] = index.try_emplace(id, static_cast<uint32_t>(entries.size()));
        if (!added) return false;
        entries.push_back(Entry{id, std::move(row)});
        return true;
    }

    void Reserve(size_t count) {
        entries.reserve(count);
        index.reserve(count);
    }

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    // Entries in insertion order; `for (const auto& [id, row] : map)`.
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<int, uint32_t> index;
};
