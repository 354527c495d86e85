#include "server/datamodel/PackedTexts.h"

namespace corvant::server::datamodel {

std::string_view TextSlot::Text() const {
  const std::uint32_t begin = index_ == 0 ? 0 : ends_[index_ - 1];
  return std::string_view(texts_).substr(begin, ends_[index_] - begin);
}

void TextSlot::Set(std::string_view text) {
  const std::size_t begin = index_ == 0 ? 0 : ends_[index_ - 1];
  const std::size_t length = ends_[index_] - begin;
  const std::string_view held(texts_);
  std::string block;
  block.reserve(held.size() - length + text.size());
  block.append(held.substr(0, begin)).append(text).append(held.substr(begin + length));
  texts_.swap(block);
  const auto grown = static_cast<std::uint32_t>(text.size() - length);
  for (std::size_t i = index_; i < count_; ++i) ends_[i] += grown;
  set_ |= 1u << index_;
}

}  // namespace corvant::server::datamodel
