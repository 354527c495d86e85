/*
 * Supplies the built-in standard derate text from the program's resources and writes it to a fresh
 * file in the private temporary folder, for the derate editor to read.
 */
#include "smoke/derating/StandardDerateTemplate.h"

#include <unistd.h>

#include <filesystem>

#include "app/document/ActiveProfile.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/Resources.h"
#include "platform/win32/TempFile.h"

namespace corvant::smoke {

namespace {

constexpr const char* kTemplateName = "standard.drt";
// "The derate file %s could not be found or created."
constexpr unsigned long kCannotCreate = 2002;

}  // namespace

std::string_view StandardDerateText() {
  const std::string* text = platform::FindResourceData("DERATE", "standard");
  // A missing resource gives an empty view, which WriteStandardDerateTemplate treats as a failure.
  return text ? std::string_view(*text) : std::string_view();
}

bool WriteStandardDerateTemplate(CString& path) {
  if (GetProfileFolder().empty()) return false;
  std::string created;
  const std::string folder = platform::PrivateTempDirectory();
  // No private temporary folder means no file descriptor, which takes the failure path below.
  const int fd = folder.empty() ? -1 : platform::OpenExclusiveFile(folder, "standard-", ".drt", created);
  const std::string_view text = StandardDerateText();
  bool written = fd >= 0 && !text.empty() && platform::WriteAll(fd, text);
  // A failing close also counts as a failed write.
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) {
    // Only the file created here is removed, and only on failure.
    if (fd >= 0) std::filesystem::remove(created);
    ShowCatalogMessage(kCorvantCatalog, kCannotCreate, 0, 0, kTemplateName);
    return false;
  }
  path = created.c_str();
  return true;
}

}  // namespace corvant::smoke
