/*
 * Chooses the catalog folder of the resource language when it exists under the installation root,
 * else the root's ENU folder.
 */
#include "foundation/ini/MessageCatalogDir.h"

#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/SystemLanguage.h"
#include "platform/win32/FileSystem.h"

std::string GetMessageCatalogDir(bool localize) {
  auto root = AskInstallRoot();
  const std::string base = root ? JoinPath(*root, "share/Kelvo/XMR/") : std::string();
  const std::string localised = base + ResourceLanguage(localize);
  return PathFileExists(localised.c_str()) ? localised : base + "ENU";
}
