/*
 * Framework-style containers built over the standard library. CArray wraps a std::vector, CList is
 * a hand-linked doubly linked list, and CMap pairs a hash index with an insertion-ordered vector
 * of heap entries. Positions are raw node or entry pointers derived from the empty __POSITION
 * struct, so a POSITION is cast back to the owner's node type and stays valid only while that node
 * lives. Removing a CList node leaves other positions valid, while CMap renumbers the entries
 * after a removed key.
 */
#pragma once
// The framework's collections: index arrays, position lists and hash maps,
// with the operations the program calls.

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/mfc/Object.h"

// An iteration position in a list or map; null ends the iteration.
struct __POSITION {};
using POSITION = __POSITION*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray& operator=(const CArray&) = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return items_.empty(); }
  // Negative sizes clamp to zero, and the grow-by argument is ignored; new elements are
  // value-initialized, so SetSize(3) on an empty CUIntArray gives three zeros.
  void SetSize(INT_PTR size, INT_PTR = -1) { items_.resize(static_cast<std::size_t>(std::max<INT_PTR>(size, 0))); }
  void RemoveAll() { items_.clear(); }
  void FreeExtra() { items_.shrink_to_fit(); }

  // std::vector::at checks bounds, so an index outside 0..GetSize()-1 throws std::out_of_range; a
  // negative index converts to a huge size_t and throws too.
  const TYPE& GetAt(INT_PTR index) const { return items_.at(static_cast<std::size_t>(index)); }
  TYPE& GetAt(INT_PTR index) { return items_.at(static_cast<std::size_t>(index)); }
  TYPE& ElementAt(INT_PTR index) { return items_.at(static_cast<std::size_t>(index)); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return GetAt(index); }
  void SetAt(INT_PTR index, ARG_TYPE item) { items_.at(static_cast<std::size_t>(index)) = TYPE(item); }
  // Grows the array when the index lies beyond its end.
  void SetAtGrow(INT_PTR index, ARG_TYPE item) {
    // On a 2-element array, SetAtGrow(5, x) resizes to 6, leaving indexes 2 to 4
    // value-initialized, then stores x at 5.
    if (index >= GetSize()) SetSize(index + 1);
    SetAt(index, item);
  }
  TYPE* GetData() { return items_.data(); }
  const TYPE* GetData() const { return items_.data(); }

  INT_PTR Add(ARG_TYPE item) {
    items_.push_back(TYPE(item));
    // The new element's index, which equals the size before the push.
    return GetUpperBound();
  }
  INT_PTR Append(const CArray& other) {
    // The index where the appended elements start (the old size), returned even when other is
    // empty.
    INT_PTR first = GetSize();
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return first;
  }
  void Copy(const CArray& other) { items_ = other.items_; }
  void InsertAt(INT_PTR index, ARG_TYPE item, INT_PTR count = 1) {
    // An index past the end first pads with value-initialized elements, so InsertAt(5, x) on 3
    // elements gives size 6 with x at 5.
    if (index > GetSize()) SetSize(index);
    items_.insert(items_.begin() + index, static_cast<std::size_t>(count), TYPE(item));
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    // An out-of-range index or a non-positive count does nothing, and a count reaching past the
    // end is trimmed: RemoveAt(3, 10) on 5 elements erases indexes 3 and 4.
    if (index < 0 || index >= GetSize() || count <= 0) return;
    INT_PTR end = std::min(GetSize(), index + count);
    items_.erase(items_.begin() + index, items_.begin() + end);
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<TYPE> items_;
};

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  // A node pointer doubles as the POSITION handed to callers; static_cast recovers the node.
  struct Node : __POSITION {
    explicit Node(ARG_TYPE v) : value(v) {}
    TYPE value;
    Node* prev = nullptr;
    Node* next = nullptr;
  };

 public:
  CList() = default;
  // Copies by appending each of other's values to fresh nodes; the CObject base is
  // default-constructed, not copied.
  CList(const CList& other) : CObject() { AddTail(&other); }
  CList& operator=(const CList& other) {
    if (this != &other) {
      RemoveAll();
      AddTail(&other);
    }
    return *this;
  }
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0; }

  TYPE& GetHead() { return head_->value; }
  const TYPE& GetHead() const { return head_->value; }
  TYPE& GetTail() { return tail_->value; }
  const TYPE& GetTail() const { return tail_->value; }
  POSITION GetHeadPosition() const { return head_; }
  POSITION GetTailPosition() const { return tail_; }

  // Returns the value at pos and moves pos to the next node, which is null after the tail; pos
  // must not be null.
  TYPE& GetNext(POSITION& pos) { return Step(pos, true)->value; }
  const TYPE& GetNext(POSITION& pos) const { return Step(pos, true)->value; }
  TYPE& GetPrev(POSITION& pos) { return Step(pos, false)->value; }
  const TYPE& GetPrev(POSITION& pos) const { return Step(pos, false)->value; }
  TYPE& GetAt(POSITION pos) { return static_cast<Node*>(pos)->value; }
  const TYPE& GetAt(POSITION pos) const { return static_cast<Node*>(pos)->value; }
  void SetAt(POSITION pos, ARG_TYPE value) { static_cast<Node*>(pos)->value = value; }

  POSITION AddHead(ARG_TYPE value) { return InsertBefore(head_, value); }
  POSITION AddTail(ARG_TYPE value) { return InsertAfter(tail_, value); }
  void AddTail(const CList* other) {
    for (Node* n = other->head_; n; n = n->next) AddTail(n->value);
  }
  // A null pos inserts at the front. Otherwise the new node takes at's place, with at's old
  // predecessor before it. Into an empty list both links stay null, and Link makes the node head_
  // and tail_.
  POSITION InsertBefore(POSITION pos, ARG_TYPE value) {
    Node* at = static_cast<Node*>(pos);
    Node* node = new Node(value);
    node->next = at ? at : head_;
    node->prev = node->next ? node->next->prev : nullptr;
    Link(node);
    return node;
  }
  // A null pos appends at the tail; otherwise the node goes between at and at's old successor.
  POSITION InsertAfter(POSITION pos, ARG_TYPE value) {
    Node* at = static_cast<Node*>(pos);
    Node* node = new Node(value);
    node->prev = at ? at : tail_;
    node->next = node->prev ? node->prev->next : nullptr;
    Link(node);
    return node;
  }
  // The value is copied out before the node is deleted; head_ must exist.
  TYPE RemoveHead() {
    TYPE value = head_->value;
    RemoveAt(head_);
    return value;
  }
  TYPE RemoveTail() {
    TYPE value = tail_->value;
    RemoveAt(tail_);
    return value;
  }
  // Each neighbour, or head_/tail_ when the node sits at an end, is pointed past the node; a null
  // pos is ignored.
  void RemoveAt(POSITION pos) {
    Node* node = static_cast<Node*>(pos);
    if (!node) return;
    (node->prev ? node->prev->next : head_) = node->next;
    (node->next ? node->next->prev : tail_) = node->prev;
    delete node;
    --count_;
  }
  void RemoveAll() {
    while (head_) RemoveAt(head_);
  }
  // Starts after `after`, or at the head when it is null, and compares with ==; repeated calls
  // passing the last match find later duplicates.
  POSITION Find(ARG_TYPE value, POSITION after = nullptr) const {
    for (Node* n = after ? static_cast<Node*>(after)->next : head_; n; n = n->next)
      if (n->value == value) return n;
    return nullptr;
  }
  // Walks index steps from the head; FindIndex(2) on a 2-element list steps twice and ends on
  // null, as does any negative index.
  POSITION FindIndex(INT_PTR index) const {
    Node* n = index < 0 ? nullptr : head_;
    for (; n && index > 0; --index) n = n->next;
    return n;
  }

 private:
  Node* Step(POSITION& pos, bool forward) const {
    Node* node = static_cast<Node*>(pos);
    pos = forward ? node->next : node->prev;
    return node;
  }
  // Expects prev and next already set, and writes the node into them or into head_/tail_.
  void Link(Node* node) {
    (node->prev ? node->prev->next : head_) = node;
    (node->next ? node->next->prev : tail_) = node;
    ++count_;
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  INT_PTR count_ = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
  // order is the entry's index in order_, which lets GetNextAssoc find the next entry directly.
  struct Entry : __POSITION {
    KEY key;
    VALUE value;
    std::size_t order = 0;
  };

 public:
  CMap() = default;
  CMap(const CMap& other) : CObject() { *this = other; }
  // Re-adds other's entries in its insertion order, so a copy iterates in the same order.
  CMap& operator=(const CMap& other) {
    if (this != &other) {
      RemoveAll();
      for (const Entry* e : other.order_) SetAt(e->key, e->value);
    }
    return *this;
  }
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return static_cast<INT_PTR>(order_.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return order_.empty(); }

  // On a missing key, value is left untouched and nothing is inserted.
  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    auto it = index_.find(KEY(key));
    if (it == index_.end()) return FALSE;
    value = it->second->value;
    return TRUE;
  }
  // Unlike Lookup, a missing key is inserted with a value-initialized VALUE.
  VALUE& operator[](ARG_KEY key) { return Get(KEY(key))->value; }
  void SetAt(ARG_KEY key, ARG_VALUE value) { Get(KEY(key))->value = value; }
  BOOL RemoveKey(ARG_KEY key) {
    auto it = index_.find(KEY(key));
    if (it == index_.end()) return FALSE;
    Entry* entry = it->second;
    index_.erase(it);
    // Erasing shifts the later entries down, so their order is renumbered: removing order 1 of 4
    // makes the former 2 and 3 into 1 and 2.
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(entry->order));
    for (std::size_t i = entry->order; i < order_.size(); ++i) order_[i]->order = i;
    delete entry;
    return TRUE;
  }
  void RemoveAll() {
    for (Entry* e : order_) delete e;
    order_.clear();
    index_.clear();
  }

  // Iterates in insertion order.
  POSITION GetStartPosition() const { return order_.empty() ? nullptr : order_.front(); }
  // pos must be non-null; after the last entry pos becomes null.
  void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
    const Entry* entry = static_cast<const Entry*>(pos);
    key = entry->key;
    value = entry->value;
    std::size_t next = entry->order + 1;
    pos = next < order_.size() ? order_[next] : nullptr;
  }

 private:
  Entry* Get(const KEY& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    // A new key goes to the end of the insertion order, with order equal to the old size.
    Entry* entry = new Entry{{}, key, VALUE(), order_.size()};
    order_.push_back(entry);
    index_.emplace(key, entry);
    return entry;
  }

  std::vector<Entry*> order_;
  // Needs std::hash for KEY.
  std::unordered_map<KEY, Entry*> index_;
};

using CPtrArray = CArray<void*, void*>;
using CDWordArray = CArray<DWORD, DWORD>;
using CUIntArray = CArray<UINT, UINT>;
using CWordArray = CArray<WORD, WORD>;
using CByteArray = CArray<BYTE, BYTE>;
using CObArray = CArray<CObject*, CObject*>;
using CPtrList = CList<void*, void*>;
using CObList = CList<CObject*, CObject*>;
using CMapWordToPtr = CMap<WORD, WORD, void*, void*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;
