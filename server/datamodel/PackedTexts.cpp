#include "server/datamodel/PackedTexts.h"

namespace corvant::server::datamodel {

namespace {

// The room a block grows by beyond the text it is given: the texts of an
// object come one after another, each a few bytes, and a block that grew by
// each alone would be made anew for every text.
constexpr std::size_t kRoom = 64;

}  // namespace

std::string_view TextSlot::Text() const {
  const std::uint32_t begin = index_ == 0 ? 0 : ends_[index_ - 1];
  return std::string_view(texts_).substr(begin, ends_[index_] - begin);
}

void TextSlot::Set(std::string_view text) {
  const std::size_t begin = index_ == 0 ? 0 : ends_[index_ - 1];
  const std::size_t length = ends_[index_] - begin;
  const std::size_t size = texts_.size() - length + text.size();
  if (size > texts_.capacity()) {
    std::string block;
    block.reserve(size + kRoom);
    block.append(texts_, 0, begin).append(text).append(texts_, begin + length);
    texts_.swap(block);
  } else {
    texts_.replace(begin, length, text);
  }
  const auto grown = static_cast<std::uint32_t>(text.size() - length);
  for (std::size_t i = index_; i < count_; ++i) ends_[i] += grown;
  set_ |= 1u << index_;
}

}  // namespace corvant::server::datamodel
