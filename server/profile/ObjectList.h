#pragma once
// A list of data-model objects that the server owns. Copying a list copies
// its objects (an engine's snapshot of its inputs); the program sees the
// objects through plain pointers (Pointers). Objects taken out of a list are
// handed to a retirement bin rather than destroyed, so that pointers the
// program still holds from an earlier answer stay valid until the bin is
// emptied at a safe moment (see ProfileStore).

#include <memory>
#include <utility>
#include <vector>

#include "server/datamodel/SectionData.h"

namespace corvant::server {

// Objects that left a list but may still be in a caller's hands.
using RetiredObjects = std::vector<std::unique_ptr<gSectionData>>;

template <class T>
class ObjectList {
 public:
  ObjectList() = default;
  ObjectList(const ObjectList& other) {
    items_.reserve(other.items_.size());
    for (const auto& item : other.items_) items_.push_back(std::make_unique<T>(*item));
  }
  ObjectList& operator=(const ObjectList& other) {
    ObjectList copy(other);
    items_.swap(copy.items_);
    return *this;
  }
  ObjectList(ObjectList&&) noexcept = default;
  ObjectList& operator=(ObjectList&&) noexcept = default;

  // Copies of the caller's objects, leaving out null entries.
  static ObjectList CopyOf(const std::vector<T*>& objects) {
    ObjectList list;
    for (const T* object : objects) {
      if (object != nullptr) list.Add(std::make_unique<T>(*object));
    }
    return list;
  }

  T& Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return *items_.back();
  }
  std::size_t size() const { return items_.size(); }
  void reserve(std::size_t count) { items_.reserve(count); }
  T& operator[](std::size_t i) { return *items_[i]; }
  const T& operator[](std::size_t i) const { return *items_[i]; }
  // Each element once, as a reference.
  template <class F>
  void ForEach(F f) const {
    for (const auto& item : items_) f(*item);
  }
  template <class F>
  void ForEach(F f) {
    for (auto& item : items_) f(*item);
  }

  // The objects themselves, for the program; they stay the list's.
  std::vector<T*> Pointers() const {
    std::vector<T*> pointers;
    pointers.reserve(items_.size());
    for (const auto& item : items_) pointers.push_back(item.get());
    return pointers;
  }

  // Moves every object into the bin and leaves the list empty.
  void RetireAll(RetiredObjects& bin) {
    for (auto& item : items_) bin.push_back(std::move(item));
    items_.clear();
  }
  // Replaces the whole list, retiring the objects it held.
  void Replace(ObjectList fresh, RetiredObjects& bin) {
    RetireAll(bin);
    items_ = std::move(fresh.items_);
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace corvant::server
