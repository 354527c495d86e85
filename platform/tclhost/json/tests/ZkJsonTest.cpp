/*
 * Checks the JSON builder through its C-style functions. It covers a nested object and array tree
 * written in insertion order, and the escaping of quotes, backslashes and control characters. It
 * also covers unnamed members and null text, both written as empty strings, and the cases that
 * zkjson_new and zkjson_push_back refuse. Each test deletes only its roots and relies on parents
 * freeing their children.
 */
#include <gtest/gtest.h>

#include "platform/tclhost/json/ZkJson.h"

namespace {

// Returns an array that already carries a name, as a member of an object needs.
zkjson* NamedArray(const char* name) {
  zkjson* array = zkjson_new(ZKJSON_ARRAY);
  zkjson_set_name(array, name);
  return array;
}

TEST(ZkJson, BuildsTreesWhoseMembersKeepTheirOrder) {
  zkjson* root = zkjson_new(ZKJSON_OBJECT);
  ASSERT_EQ(zkjson_push_back(root, zkjson_new_a("Name", "Tevra Corvant Associated Profiles")), 0);
  ASSERT_EQ(zkjson_push_back(root, zkjson_new_a("Type", "TvrQX AssociatedQxpRoot")), 0);
  zkjson* children = NamedArray("Children");
  ASSERT_EQ(zkjson_push_back(root, children), 0);
  for (const char* profile : {"a", "b"}) {
    zkjson* entry = zkjson_new(ZKJSON_OBJECT);
    zkjson_push_back(entry, zkjson_new_a("Name", profile));
    zkjson_push_back(entry, zkjson_new_a("Type", "TvrQX AssociatedQxp"));
    zkjson_push_back(entry, NamedArray("Children"));
    ASSERT_EQ(zkjson_push_back(children, entry), 0);
  }
  EXPECT_EQ(zkjson_write(root),
            R"({"Name":"Tevra Corvant Associated Profiles","Type":"TvrQX AssociatedQxpRoot","Children":[)"
            R"({"Name":"a","Type":"TvrQX AssociatedQxp","Children":[]},)"
            R"({"Name":"b","Type":"TvrQX AssociatedQxp","Children":[]}]})");
  // Deleting a node that has a parent does nothing, so the later delete of root is the one that
  // frees it.
  zkjson_delete(children);  // belongs to root: nothing happens
  zkjson_delete(root);
}

TEST(ZkJson, EscapesTextAsJsonNeedsAndWritesUnnamedMembersWithTheEmptyName) {
  zkjson* root = zkjson_new(ZKJSON_OBJECT);
  zkjson_push_back(root, zkjson_new_a("quote\"back\\", "line\nend\ttab\x01 \xc3\xa9"));
  // A null name and a null text become the empty name and the empty text, written as "":"".
  zkjson_push_back(root, zkjson_new_a(nullptr, nullptr));
  EXPECT_EQ(zkjson_write(root), "{\"quote\\\"back\\\\\":\"line\\nend\\ttab\\u0001 \xc3\xa9\",\"\":\"\"}");
  zkjson_delete(root);
  EXPECT_EQ(zkjson_write(nullptr), "");
}

TEST(ZkJson, RefusesNodesThatCannotJoin) {
  EXPECT_EQ(zkjson_new(3), nullptr);
  zkjson* root = zkjson_new(ZKJSON_ARRAY);
  zkjson* inner = zkjson_new(ZKJSON_ARRAY);
  zkjson* text = zkjson_new_a("n", "t");
  EXPECT_EQ(zkjson_push_back(text, inner), -1) << "a string holds nothing";
  EXPECT_EQ(zkjson_push_back(root, nullptr), -1);
  // A push of a node into itself is caught by the ancestor walk, which starts at the parent.
  EXPECT_EQ(zkjson_push_back(root, root), -1);
  ASSERT_EQ(zkjson_push_back(root, inner), 0);
  EXPECT_EQ(zkjson_push_back(inner, root), -1) << "a node cannot hold its parent";
  EXPECT_EQ(zkjson_push_back(root, inner), -1) << "a node belongs to one parent";
  EXPECT_EQ(zkjson_set_name(nullptr, "x"), -1);
  EXPECT_EQ(zkjson_write(root), "[[]]");
  // text never joined a node, so it has to be deleted on its own.
  zkjson_delete(text);
  zkjson_delete(root);
}

}  // namespace
