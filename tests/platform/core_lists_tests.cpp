// Object lists: order, length, emptying, and walks that remove the element they visit.
#include "platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Builds lists of shared sparks with ids from 1 up to a count, changes them through the list
// calls, and reads the ids that are left back in walk order. Comparing whole id vectors checks
// content and order at once, while ListLength is checked beside them. One test removes from
// outside a walk, the other from inside it.
struct Spark {
    int id = 0;
};

ObjectList<Spark> sparks(int count) {
    ObjectList<Spark> list = NewObjectList<Spark>();
    for (int i = 1; i <= count; ++i) AppendToList(list, std::make_shared<Spark>(Spark{i}));
    return list;
}

std::vector<int> ids(ObjectList<Spark>& list) {
    std::vector<int> out;
    for (const auto& spark : list) out.push_back(spark->id);
    return out;
}

TEST(CoreLists, AppendRemoveAndEmpty) {
    ObjectList<Spark> list = sparks(3);
    EXPECT_EQ(ListLength(list), 3);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3}));

    // Copying the element out keeps the spark alive after its removal, so the second
    // RemoveFromList still gets a valid object to look for.
    auto second = *std::next(list.begin());
    RemoveFromList(list, second);
    RemoveFromList(list, second);                       // no longer there: nothing happens
    // This spark has id 0, which sparks() never gives out, so it matches no element by address or
    // by id.
    RemoveFromList(list, std::make_shared<Spark>());    // never there
    EXPECT_EQ(ids(list), (std::vector<int>{1, 3}));

    EmptyList(list);
    EXPECT_EQ(ListLength(list), 0);
    EXPECT_TRUE(ids(list).empty());
}

TEST(CoreLists, AWalkMayRemoveTheElementItVisits) {
    struct Row {
        const char* what;
        std::function<bool(int)> remove;   // by id, while visiting it
        std::vector<int> left;
    };
    const Row rows[] = {
        {"the first", [](int id) { return id == 1; }, {2, 3, 4, 5}},
        {"one in the middle", [](int id) { return id == 3; }, {1, 2, 4, 5}},
        {"the last", [](int id) { return id == 5; }, {1, 2, 3, 4}},
        {"every other", [](int id) { return id % 2 == 1; }, {2, 4}},
        {"all of them", [](int) { return true; }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ObjectList<Spark> list = sparks(5);
        std::vector<int> visited;
        // The loop variable is a reference to the list's own element, and that same reference goes
        // to RemoveFromList. The walk must therefore survive losing its current element: in the
        // "every other" row 1, 3 and 5 go while 2 and 4 are still visited.
        for (const auto& spark : list) {
            visited.push_back(spark->id);
            if (row.remove(spark->id)) RemoveFromList(list, spark);
        }
        EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5})) << "every element is visited once";
        EXPECT_EQ(ids(list), row.left);
        EXPECT_EQ(ListLength(list), static_cast<int>(row.left.size()));
    }
}

}  // namespace
