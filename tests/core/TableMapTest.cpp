/*
 * Fills TableMap with many ids and with repeated ones, and checks that iteration follows insertion
 * order, that lookups find each id, and that a repeat leaves the first row alone.
 */
#include "core/TableMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

TEST(TableMap, KeepsInsertionOrderAndFindsEveryId) {
    // Ids of the real tables share their low digits (100101, 200101, ...) or
    // low bits (multiples of 4096); negative and extreme ids are ids too.
    std::vector<int> ids;
    // Thirty prefixes with a hundred endings each give 3000 different ids: i = 31 gives 100101 +
    // 100000 + 1 = 200102.
    for (int i = 0; i < 3000; ++i) ids.push_back(100101 + 100000 * (i % 30) + i / 30);
    for (int i = 1; i <= 2000; ++i) ids.push_back(-4096 * i);
    ids.insert(ids.end(), {0, INT_MIN, INT_MAX, -1});

    TableMap<std::string> map;
    for (int id : ids) ASSERT_TRUE(map.TryAdd(id, std::to_string(id))) << id;
    ASSERT_EQ(map.size(), ids.size());

    size_t at = 0;
    for (const auto& [id, row] : map) {
        ASSERT_EQ(id, ids[at]);
        ASSERT_EQ(row, std::to_string(ids[at]));
        ++at;
    }
    for (int id : ids) {
        ASSERT_TRUE(map.Find(id)) << id;
        EXPECT_EQ(*map.Find(id), std::to_string(id));
    }
    EXPECT_FALSE(map.Find(1));
    EXPECT_FALSE(map.Contains(100100));
}

TEST(TableMap, RepeatedIdLeavesTheFirstRow) {
    TableMap<std::string> map;
    EXPECT_TRUE(map.TryAdd(7, "first"));
    EXPECT_FALSE(map.TryAdd(7, "second"));
    EXPECT_EQ(map.TryEmplace(7), nullptr);
    EXPECT_EQ(*map.Find(7), "first");
    EXPECT_EQ(map.size(), 1u);

    TableMap<std::string> more;
    more.TryAdd(9, "nine");
    more.TryAdd(7, "other seven");
    more.TryAdd(8, "eight");
    std::vector<int> repeated;
    // Rows 9 and 8 join behind 7 in their own order. The repeated 7 goes to the callback, and its
    // row is dropped too, as more ends up empty.
    map.Append(std::move(more), [&](int id) { repeated.push_back(id); });
    EXPECT_EQ(repeated, std::vector<int>{7});
    std::vector<int> order;
    for (const auto& [id, row] : map) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{7, 9, 8}));
    EXPECT_EQ(*map.Find(7), "first");
    EXPECT_TRUE(more.empty());
}
