#pragma once
// The engineering number as grids and dialogs show it: the display text is
// kept with the number, and an unset number shows as an empty text.

#include "foundation/types/DoubleEx.h"
#include "platform/mfc/String.h"

class CZWDoubleEx : public doubleEx {
 public:
  // The number with the mega flag off and an empty cached text.
  CZWDoubleEx(const char* text, int precision);
  CZWDoubleEx(double value, int precision);
  CZWDoubleEx(const CZWDoubleEx&) = default;
  CZWDoubleEx& operator=(const CZWDoubleEx&) = default;
  ~CZWDoubleEx() override = default;

  // Refreshes the cached text and returns a copy of it, or the cache itself.
  CString GetText();
  const CString& GetTextRef();
  // The display text without touching the cache.
  CString FormatText() const;
  void RefreshText();

 private:
  CString text_;
};
