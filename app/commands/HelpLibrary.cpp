#include "app/commands/HelpLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/help/HelpTopics.h"
#include "foundation/ini/InstallRoot.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Shell.h"

namespace corvant::app {

namespace {

constexpr INT_PTR kShellSuccess = 32;

// The tag as a whole topic id; -1 when it is no number.
int TopicId(const std::string& tag) {
  if (tag.empty() || tag.find_first_not_of("0123456789") != std::string::npos || tag.size() > 9) return -1;
  return std::atoi(tag.c_str());
}

int Open(const std::string& page) {
  const auto result = reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", page.c_str(), nullptr, nullptr, 1));
  return result > kShellSuccess ? kHelpOk : kHelpViewerFailed;
}

}  // namespace

int obShowTag(const char* book, const char* tag) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return kHelpNotInstalled;
  const std::string root = JoinPath(folder, "help");
  std::error_code error;
  if (!std::filesystem::is_directory(platform::ToNativePath(root), error)) return kHelpNotInstalled;
  const std::string text = tag ? tag : "";
  if (const int id = TopicId(text); id >= 0) {
    CHelpTopics topics;
    topics.Load(JoinPath(root, "topics.map").c_str(), root.c_str());
    const CHelpTopicData* topic = topics.Find(id);
    if (!topic || topic->m_strPath.IsEmpty()) return kHelpTopicMissing;
    return Open(topic->m_strPath.str());
  }
  const std::string bookFolder = JoinPath(root, book ? book : "");
  if (!std::filesystem::is_directory(platform::ToNativePath(bookFolder), error)) return kHelpBookMissing;
  const std::string page = JoinPath(bookFolder, text + ".html");
  if (!std::filesystem::is_regular_file(platform::ToNativePath(page), error)) return kHelpTopicMissing;
  return Open(page);
}

}  // namespace corvant::app
