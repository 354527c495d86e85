#pragma once
// The Tcl integration library's JSON building: a tree of nodes made one by
// one, joined with zkjson_push_back and written as text with zkjson_write.
// Members of an object are written in the order in which they were added.
//
//   zkjson* root = zkjson_new(ZKJSON_OBJECT);
//   zkjson_push_back(root, zkjson_new_a("Name", "a"));
//   zkjson* children = zkjson_new(ZKJSON_ARRAY);
//   zkjson_set_name(children, "Children");
//   zkjson_push_back(root, children);
//   std::string text = zkjson_write(root);      // {"Name":"a","Children":[]}
//   zkjson_delete(root);

#include <string>

struct zkjson;

// The kinds of nodes zkjson_new makes.
constexpr int ZKJSON_ARRAY = 4;
constexpr int ZKJSON_OBJECT = 5;

// An empty array or object node (null for any other kind); unnamed, owned by
// the caller until it is pushed into another node.
zkjson* zkjson_new(int kind);
// A string node with a name (a member of an object) and its text; a null
// text counts as empty.
zkjson* zkjson_new_a(const char* name, const char* text);
// Appends the child to an array or object node, which then owns it. -1, with
// nothing changed, for a null node, a parent that is no array or object, a
// child that belongs to a node already, or a child that is the parent or
// holds it.
int zkjson_push_back(zkjson* parent, zkjson* child);
// Names the node (its member name inside an object); -1 for a null node.
int zkjson_set_name(zkjson* node, const char* name);
// The node as JSON text: an object's members by their names (an unnamed
// member gets the empty name), an array's elements without theirs; text is
// escaped as JSON needs. Empty for a null node.
std::string zkjson_write(const zkjson* node);
// Deletes the node with everything it holds; a node that belongs to another
// node is deleted only with its parent, so this does nothing for it.
void zkjson_delete(zkjson* node);
