/*
 * Checks CArray, CStringList and CMapStringToString: growing and removing by index, positions
 * walked both ways, a copy that keeps its items after the original is emptied, and a map iterated
 * in insertion order.
 */
#include <gtest/gtest.h>

#include "platform/mfc/StringCollections.h"

namespace {

TEST(CArray, InsertRemoveAndGrow) {
  CArray<int, int> a;
  a.Add(1);
  a.Add(3);
  // 1, 3 becomes 1, 2, 3; SetAtGrow then pads index 3 with 0 to reach index 4.
  a.InsertAt(1, 2);
  a.SetAtGrow(4, 5);
  ASSERT_EQ(a.GetSize(), 5);
  EXPECT_EQ(a[3], 0);
  a.RemoveAt(3);
  // Index 10 is past the end and removes nothing; RemoveAt(2, 99) below clips the count, which
  // leaves two elements.
  a.RemoveAt(10);
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{1, 2, 3, 5}));
  a.RemoveAt(2, 99);
  EXPECT_EQ(a.GetUpperBound(), 1);
}

TEST(CStringList, PositionsWalkBothWaysAndSurviveRemovals) {
  CStringList list;
  list.AddTail("b");
  list.AddHead("a");
  POSITION c = list.AddTail("c");
  list.InsertBefore(c, "bb");
  list.RemoveAt(list.Find("b"));
  std::vector<std::string> forward;
  for (POSITION pos = list.GetHeadPosition(); pos;) forward.push_back(list.GetNext(pos).str());
  EXPECT_EQ(forward, (std::vector<std::string>{"a", "bb", "c"}));
  std::vector<std::string> backward;
  for (POSITION pos = list.GetTailPosition(); pos;) backward.push_back(list.GetPrev(pos).str());
  EXPECT_EQ(backward, (std::vector<std::string>{"c", "bb", "a"}));
  CStringList copy(list);
  list.RemoveAll();
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetTail(), "c");
  EXPECT_EQ(list.Find("a"), nullptr);
}

TEST(CMap, LookupSetRemoveAndIterateInInsertionOrder) {
  CMapStringToString map;
  map.SetAt("one", "1");
  map["two"] = "2";
  map.SetAt("three", "3");
  // Setting an existing key changes its value but keeps its place, so "one" still comes first.
  map.SetAt("one", "uno");
  CString value;
  EXPECT_TRUE(map.Lookup("one", value));
  EXPECT_EQ(value, "uno");
  EXPECT_TRUE(map.RemoveKey("two"));
  EXPECT_FALSE(map.RemoveKey("two"));
  EXPECT_FALSE(map.Lookup("two", value));
  std::vector<std::string> keys;
  CString key;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key.str());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"one", "three"}));
}

}  // namespace
