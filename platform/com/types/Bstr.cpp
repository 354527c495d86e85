/*
 * Keeps each BSTR in one malloc'd block: a 32-bit byte count, then the characters, then a
 * terminator, with the BSTR pointing at the characters. Header steps back from that pointer to the
 * start of the block, so freeing and measuring work only on BSTRs allocated here. The UTF-8
 * helpers convert through Utf16 and use the same allocator.
 */
#include "platform/com/types/Bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/com/types/Utf16.h"

namespace {

// The byte length is kept in the four bytes before the characters; the block
// starts on an alignment that suits both.
using LengthPrefix = std::uint32_t;
constexpr size_t kPrefix = sizeof(LengthPrefix);
// The most characters whose bytes plus terminator still fit the prefix; with two-byte OLECHARs
// that is (4294967295 - 2) / 2 = 2147483646.
constexpr size_t kMaxLength = (std::numeric_limits<LengthPrefix>::max() - sizeof(OLECHAR)) / sizeof(OLECHAR);

LengthPrefix* Header(BSTR text) { return reinterpret_cast<LengthPrefix*>(reinterpret_cast<char*>(text) - kPrefix); }

size_t TerminatedLength(LPCOLESTR text) { return std::char_traits<OLECHAR>::length(text); }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  if (length > kMaxLength) return nullptr;
  const size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
  // A zero length still allocates the prefix and the terminator, so an empty BSTR made here is not
  // null.
  void* block = std::malloc(kPrefix + bytes + sizeof(OLECHAR));
  if (!block) return nullptr;
  *static_cast<LengthPrefix*>(block) = static_cast<LengthPrefix>(bytes);
  auto* characters = reinterpret_cast<OLECHAR*>(static_cast<char*>(block) + kPrefix);
  if (text) {
    std::memcpy(characters, text, bytes);
  } else {
    std::memset(characters, 0, bytes);
  }
  characters[length] = 0;
  return characters;
}

BSTR SysAllocString(LPCOLESTR text) {
  if (!text) return nullptr;
  const size_t length = TerminatedLength(text);
  return length > kMaxLength ? nullptr : SysAllocStringLen(text, static_cast<UINT>(length));
}

INT SysReAllocString(BSTR* target, LPCOLESTR text) {
  if (!target) return FALSE;
  // Copying before freeing keeps *target as it was when the allocation fails, and lets text point
  // into *target.
  BSTR copy = SysAllocString(text);
  // A null text gives a null copy, which is the empty string and not a failure.
  if (text && !copy) return FALSE;
  SysFreeString(*target);
  *target = copy;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text) std::free(Header(text));
}

UINT SysStringByteLen(BSTR text) { return text ? *Header(text) : 0; }

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

namespace corvant::com {

BSTR AllocBstr(std::string_view utf8) {
  const std::u16string wide = Utf16FromUtf8(utf8);
  if (wide.size() > kMaxLength) return nullptr;
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::u16string_view BstrView(BSTR text) { return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view(); }

std::string BstrText(BSTR text) { return Utf8FromUtf16(BstrView(text)); }

}  // namespace corvant::com
