/*
 * Builds help paths: "bin/help" under the installation root when one is known, else "help" beside
 * the program, else empty. The topic map is "topics.map" inside that folder.
 */
#include "core/help/HelpFolder.h"

#include "foundation/ini/InstallRoot.h"

std::string HelpFolder() {
  if (const auto root = QueryInstallRoot()) return JoinPath(JoinPath(*root, "bin"), "help");
  const std::string program = ProgramFolder();
  return program.empty() ? std::string() : JoinPath(program, "help");
}

std::string HelpTopicMapFile() {
  const std::string folder = HelpFolder();
  return folder.empty() ? std::string() : JoinPath(folder, "topics.map");
}
