#pragma once
// The parameters of one message, in the order its placeholders take them.

#include <string>
#include <variant>
#include <vector>

// One parameter: its kind is the overload it was added with.
using YbParam = std::variant<char, int, long, unsigned long, double, std::string>;

class YbList {
 public:
  const std::vector<YbParam>& items() const { return items_; }
  void add(YbParam item) { items_.push_back(std::move(item)); }

 private:
  std::vector<YbParam> items_;
};

class YbParamList {
 public:
  YbParamList() = default;
  YbParamList(const YbParamList&) = delete;
  YbParamList& operator=(const YbParamList&) = delete;

  void addParameterToList(char value) { list_.add(value); }
  void addParameterToList(int value) { list_.add(value); }
  void addParameterToList(long value) { list_.add(value); }
  void addParameterToList(unsigned long value) { list_.add(value); }
  void addParameterToList(double value) { list_.add(value); }
  // A null text is taken as empty.
  void addParameterToList(const char* value) { list_.add(std::string(value ? value : "")); }
  // Marks a message that takes no parameters; the list stays empty.
  void addParameterToList() {}

  YbList* getParameterList() { return &list_; }

 private:
  YbList list_;
};
