/*
 * Stores each node as a kind, a name, a text, a raw parent pointer and its owned children, so a
 * parent's list of unique_ptrs frees the whole subtree. zkjson_push_back keeps the structure a
 * tree by refusing children that already have a parent or are an ancestor. Writing recurses over
 * the children in insertion order.
 */
#include "platform/tclhost/json/ZkJson.h"

#include <cstdio>
#include <memory>
#include <vector>

struct zkjson {
  enum class Kind { kString, kArray, kObject };
  Kind kind = Kind::kString;
  std::string name;
  std::string text;
  zkjson* parent = nullptr;
  std::vector<std::unique_ptr<zkjson>> children;
};

namespace {

void WriteString(const std::string& text, std::string& out) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void Write(const zkjson& node, std::string& out) {
  if (node.kind == zkjson::Kind::kString) {
    WriteString(node.text, out);
    return;
  }
  const bool object = node.kind == zkjson::Kind::kObject;
  out += object ? '{' : '[';
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    if (i > 0) out += ',';
    if (object) {
      WriteString(node.children[i]->name, out);
      out += ':';
    }
    Write(*node.children[i], out);
  }
  out += object ? '}' : ']';
}

}  // namespace

zkjson* zkjson_new(int kind) {
  if (kind != ZKJSON_ARRAY && kind != ZKJSON_OBJECT) return nullptr;
  auto* node = new zkjson;
  node->kind = kind == ZKJSON_ARRAY ? zkjson::Kind::kArray : zkjson::Kind::kObject;
  return node;
}

zkjson* zkjson_new_a(const char* name, const char* text) {
  auto* node = new zkjson;
  node->name = name ? name : "";
  node->text = text ? text : "";
  return node;
}

int zkjson_push_back(zkjson* parent, zkjson* child) {
  if (!parent || !child || parent->kind == zkjson::Kind::kString || child->parent) return -1;
  // Walks from the parent up to the root. Finding the child on that path means the push would make
  // a cycle, as in pushing a root into its own descendant.
  for (const zkjson* up = parent; up; up = up->parent)
    if (up == child) return -1;
  child->parent = parent;
  // The vector's unique_ptr takes ownership here, which is why zkjson_delete refuses nodes that
  // have a parent.
  parent->children.emplace_back(child);
  return 0;
}

int zkjson_set_name(zkjson* node, const char* name) {
  if (!node) return -1;
  node->name = name ? name : "";
  return 0;
}

std::string zkjson_write(const zkjson* node) {
  std::string out;
  if (node) Write(*node, out);
  return out;
}

void zkjson_delete(zkjson* node) {
  // Deleting a root frees its children through their unique_ptrs.
  if (node && !node->parent) delete node;
}
