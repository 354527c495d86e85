#pragma once
// BSTR: the object model's string, UTF-16 with its length kept in front of
// the characters (so it may hold NULs) and a terminator after them. A null
// BSTR is the empty string. Every BSTR comes from SysAllocString and friends
// and goes back to SysFreeString.

#include <memory>
#include <string>
#include <string_view>

#include "platform/com/types/Guid.h"

using BSTR = OLECHAR*;

// A copy of the terminated string; null for a null source or when memory runs out.
BSTR SysAllocString(LPCOLESTR text);
// length characters of text (zeros for a null text), terminated.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Replaces *target by a copy of text; FALSE (and *target kept) on failure.
INT SysReAllocString(BSTR* target, LPCOLESTR text);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

namespace corvant::com {

// A BSTR of the UTF-8 text; null only when memory runs out.
BSTR AllocBstr(std::string_view utf8);
// The UTF-8 text of a BSTR, all of its characters; "" for null.
std::string BstrText(BSTR text);
std::u16string_view BstrView(BSTR text);

struct BstrDeleter {
  void operator()(OLECHAR* text) const { SysFreeString(text); }
};
// Owns a BSTR.
using UniqueBstr = std::unique_ptr<OLECHAR, BstrDeleter>;

}  // namespace corvant::com
