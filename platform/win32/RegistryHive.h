#pragma once
// One registry hive: a tree of keys with typed values, kept in a readable text
// file (see RegistryFormat.h). Every use re-reads the file when another process
// has replaced it, and every change is saved at once, atomically, under a lock
// file so that two processes never lose each other's change. Not thread-safe on
// its own: the registry's one mutex guards all hives.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinDef.h"

namespace corvant::platform::registry {

struct Value {
  std::string name;  // empty for the key's default value
  DWORD type = 0;
  std::vector<BYTE> data;
};

using KeyPath = std::vector<std::string>;

class Key {
 public:
  explicit Key(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // Sub-keys in the registry's enumeration order: by name, without regard to case.
  const std::map<std::string, std::unique_ptr<Key>>& Children() const { return children_; }
  Key* Child(std::string_view name) const;
  Key* Find(const KeyPath& path);
  // The key at the path, made with any missing keys on the way.
  Key& Make(const KeyPath& path);
  bool RemoveChild(std::string_view name);

  // Values in the order they were first set.
  const std::vector<Value>& Values() const { return values_; }
  const Value* FindValue(std::string_view name) const;
  void SetValue(std::string_view name, DWORD type, std::vector<BYTE> data);
  bool DeleteValue(std::string_view name);

 private:
  std::string name_;
  std::map<std::string, std::unique_ptr<Key>> children_;  // by upper-case name
  std::vector<Value> values_;
};

class Hive {
 public:
  explicit Hive(std::string nativeFile);

  // The tree as the file holds it now.
  Key& Root();
  // Runs change on the current tree while holding the hive's lock file and
  // saves the result when it answers ERROR_SUCCESS and the tree changed. Fails first with
  // ERROR_ACCESS_DENIED when the hive is not writable (see IsWritableFile) and
  // with ERROR_REGISTRY_CORRUPT when the file holds lines that could not be
  // read, so that nothing is lost by rewriting it.
  LONG Modify(const std::function<LONG(Key& root)>& change);
  // ERROR_SUCCESS when Modify may write, else why not.
  LONG WriteStatus();

 private:
  struct Stamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp CurrentStamp() const;
  void Refresh();
  void Reload(const Stamp& stamp);

  std::string file_;
  Key root_;
  Stamp stamp_;
  bool loaded_ = false;
  bool intact_ = true;
};

}  // namespace corvant::platform::registry
