#pragma once
// The text fields of an object that comes by the hundred thousand (the
// sensitivity of one parameter for one measurement) kept in one block: the
// texts one after another, where each would take a string of its own and
// most of them a heap block besides. A text is unset until it is given.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvant::server::datamodel {

// One text of a block, as the field lists hand it to the profile's reader
// and writer.
class TextSlot {
 public:
  TextSlot(std::string& texts, std::uint32_t* ends, std::size_t count, std::uint32_t& set, std::size_t index)
      : texts_(texts), ends_(ends), count_(count), set_(set), index_(index) {}

  bool IsSet() const { return ((set_ >> index_) & 1u) != 0; }
  std::string_view Text() const;
  void Set(std::string_view text);

 private:
  std::string& texts_;
  std::uint32_t* ends_;
  std::size_t count_;
  std::uint32_t& set_;
  std::size_t index_;
};

template <std::size_t N>
class PackedTexts {
  static_assert(N <= 32, "a block notes which of its texts are set in 32 bits");

 public:
  TextSlot Slot(std::size_t i) { return TextSlot(texts_, ends_.data(), N, set_, i); }
  // False, and the value left alone, while the text is unset.
  bool Read(std::size_t i, std::string& value) const {
    if (((set_ >> i) & 1u) == 0) return false;
    const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    value.assign(texts_, begin, ends_[i] - begin);
    return true;
  }

 private:
  std::string texts_;
  // Where each text ends in texts_; an unset text is empty.
  std::array<std::uint32_t, N> ends_{};
  std::uint32_t set_ = 0;
};

}  // namespace corvant::server::datamodel
