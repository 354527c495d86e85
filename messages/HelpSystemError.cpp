/*
 * Maps a help error code to a common-catalog message and shows it in a modal error box. Codes
 * outside the table are shown through one fallback message that takes the code as a number, and
 * only code 0 gives true.
 */
#include "messages/HelpSystemError.h"

#include <string>

#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/WinUser.h"

namespace {

// The common catalog's message of each help error code 0 to 21.
constexpr unsigned long kHelpErrorMessages[] = {
    11022, 11004, 11001, 11003, 11005, 11006, 11002, 11007, 11008, 11009, 11010,
    11011, 11018, 11012, 11013, 11014, 11015, 11016, 11017, 11019, 11021, 11020,
};
constexpr unsigned long kUnknownHelpError = 11023;

}  // namespace

bool ReportHelpSystemError(int code) {
  std::string text;
  // Casting to unsigned also sends negative codes to the fallback: -1 becomes 4294967295, far past
  // the 22 table entries.
  unsigned int index = static_cast<unsigned int>(code);
  if (index < std::size(kHelpErrorMessages)) {
    GetCatalogMessageText(text, kCommonCatalog, kHelpErrorMessages[index]);
  } else {
    GetCatalogMessageTextInt(text, kCommonCatalog, kUnknownHelpError, code);
  }
  MessageBox(nullptr, text.c_str(), "Help", MB_ICONERROR);
  return code == 0;
}
