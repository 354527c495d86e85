#include "smoke/derating/StandardDerateTemplate.h"

#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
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

// A new file for the template in the folder: "standard.drt" when there is
// none, else a unique name; its descriptor (-1 on failure) and path.
int CreateTemplateFile(const std::string& folder, std::string& path) {
  path = (std::filesystem::path(folder) / kTemplateName).string();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && errno == EEXIST) fd = platform::OpenExclusiveFile(folder, "standard_", ".drt", path);
  return fd;
}

}  // namespace

std::string_view StandardDerateText() {
  const std::string* text = platform::FindResourceData("DERATE", "standard");
  return text ? std::string_view(*text) : std::string_view();
}

bool WriteStandardDerateTemplate(CString& path) {
  const std::string folder = GetProfileFolder();
  if (folder.empty()) return false;
  std::string created;
  const int fd = CreateTemplateFile(folder, created);
  const std::string_view text = StandardDerateText();
  bool written = fd >= 0 && !text.empty() && platform::WriteAll(fd, text);
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) {
    if (fd >= 0) std::filesystem::remove(created);
    ShowCatalogMessage(kCorvantCatalog, kCannotCreate, 0, 0, kTemplateName);
    return false;
  }
  path = created.c_str();
  return true;
}

}  // namespace corvant::smoke
