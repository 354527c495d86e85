#pragma once
// How a record's fields travel to and from the server's data-model objects.
// A conversion is a table of field pairs rather than a run of look-alike
// statements, so every field of a record is read and written by one rule:
// - a text the server's getter does not give (non-zero result) leaves the
//   record's field at what it holds, its default in a fresh record;
// - numbers travel as texts: the record's setter parses them (14 digits)
//   and the record's engineering text goes back;
// - a flag getter always writes its value.
// The objects the program sends are made and owned by the program
// (OwnedObjects) and go when the call that takes them is over.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/String.h"

namespace corvant::model::exchange {

// One text of the server's object into one field of the record.
template <class Object, class Record>
struct PulledText {
  int (Object::*get)(std::string&) const;
  void (Record::*set)(std::string);
};

// One field of the record, as text, into one setter of the server's object.
template <class Object, class Record>
struct PushedText {
  int (Object::*set)(const char*);
  CString (*get)(const Record&);
};

// The server's text, or nothing when its getter gives none.
template <class Object>
bool ReadServerText(const Object& object, int (Object::*get)(std::string&) const, std::string& text) {
  return (object.*get)(text) == 0;
}

template <class Object, class Record, class Table>
void PullTexts(const Object& object, Record& record, const Table& table) {
  for (const PulledText<Object, Record>& field : table) {
    std::string text;
    if (ReadServerText(object, field.get, text)) (record.*field.set)(std::move(text));
  }
}

template <class Object, class Record, class Table>
void PushTexts(const Record& record, Object& object, const Table& table) {
  for (const PushedText<Object, Record>& field : table) (object.*field.set)(field.get(record).GetString());
}

// A flag of the server's object into a flag field of any width.
template <class Object, class Field>
void PullFlag(const Object& object, int (Object::*get)(bool&) const, Field& field) {
  bool value = field != 0;
  (object.*get)(value);
  field = value;
}

// The record's severity from the server's code, when the server gives one.
template <class Object, class Record>
void PullSeverity(const Object& object, Record& record) {
  int code = 0;
  if (object.severity(code) == 0) record.SetSeverity(code);
}

// Data-model objects that the program made and owns, with the plain pointer
// list a server call takes. They are deleted with the holder, after the
// call, whatever its status.
template <class T>
class OwnedObjects {
 public:
  OwnedObjects() = default;
  OwnedObjects(const OwnedObjects&) = delete;
  OwnedObjects& operator=(const OwnedObjects&) = delete;
  OwnedObjects(OwnedObjects&&) noexcept = default;
  OwnedObjects& operator=(OwnedObjects&&) noexcept = default;

  T& Add(std::unique_ptr<T> object) {
    pointers_.push_back(object.get());
    owned_.push_back(std::move(object));
    return *owned_.back();
  }
  // Takes over objects that a server call handed to the caller; null
  // entries are dropped.
  void Adopt(const std::vector<T*>& objects) {
    for (T* object : objects) {
      if (object != nullptr) Add(std::unique_ptr<T>(object));
    }
  }
  const std::vector<T*>& Pointers() const { return pointers_; }
  std::size_t size() const { return owned_.size(); }
  bool empty() const { return owned_.empty(); }

 private:
  std::vector<std::unique_ptr<T>> owned_;
  std::vector<T*> pointers_;
};

}  // namespace corvant::model::exchange
