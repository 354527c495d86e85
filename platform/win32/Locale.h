#pragma once
// The locale queries the program makes: the decimal and thousands separators
// of numbers. The program reads and writes every number in the "C" locale, so
// that is what the queries answer ("." and ","); tests install other answers.

#include <string>
#include <utility>

#include "platform/win32/WinDef.h"

using LCID = DWORD;
using LCTYPE = DWORD;

#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SDECIMAL 0x0000000Eu
#define LOCALE_STHOUSAND 0x0000000Fu

// Copies the answer and its terminator into the buffer and returns the count
// copied; with a size of 0, returns the size the answer needs. 0 with
// ERROR_INSUFFICIENT_BUFFER when the buffer is too small, with
// ERROR_INVALID_FLAGS for a query it does not know, with
// ERROR_INVALID_PARAMETER for a missing buffer.
int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR buffer, int size);

namespace corvant::platform {

struct NumberSeparators {
  std::string decimal = ".";
  std::string thousands = ",";
};

// Installs the separators the queries answer (null: the "C" locale's) and
// returns the ones it replaced; the caller keeps ownership.
const NumberSeparators* SetNumberSeparators(const NumberSeparators* separators);

// Other separators for the lifetime of the object, then the previous ones.
class ScopedNumberSeparators {
 public:
  ScopedNumberSeparators(std::string decimal, std::string thousands)
      : separators_{std::move(decimal), std::move(thousands)}, previous_(SetNumberSeparators(&separators_)) {}
  ~ScopedNumberSeparators() { SetNumberSeparators(previous_); }
  ScopedNumberSeparators(const ScopedNumberSeparators&) = delete;
  ScopedNumberSeparators& operator=(const ScopedNumberSeparators&) = delete;

 private:
  NumberSeparators separators_;
  const NumberSeparators* previous_;
};

}  // namespace corvant::platform
