/*
 * Resolves a book and tag to an HTML page under the help folder and hands it to the help viewer,
 * with the user guide's first page as contents. Numeric tags go through the topic map, loaded
 * afresh on each call; other tags name <book>/<tag>.html directly. ShowContextHelp retries a
 * missing topic with the guide's first page and reports whatever code remains.
 */
#include "app/commands/HelpLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/commands/ContextHelpId.h"
#include "core/help/HelpFolder.h"
#include "core/help/HelpTopics.h"
#include "foundation/ini/InstallRoot.h"
#include "messages/HelpSystemError.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/PathName.h"

namespace corvant::app {

namespace {

// The tag as a whole topic id; -1 when it is no number.
int TopicId(const std::string& tag) {
  // More than nine digits is refused so that atoi stays within int: "0042" gives 42, while "4a"
  // and "" give -1.
  if (tag.empty() || tag.find_first_not_of("0123456789") != std::string::npos || tag.size() > 9) return -1;
  return std::atoi(tag.c_str());
}

std::string GuidePage(const std::string& root, const std::string& book, const std::string& tag) {
  return JoinPath(JoinPath(root, book), tag + ".html");
}

int Open(const std::string& page, const std::string& root) {
  const std::string contents = platform::ToNativePath(GuidePage(root, kUserGuide, kFirstPage));
  return helpsys::ShowHelpPage(platform::ToNativePath(page), contents) ? kHelpOk : kHelpViewerFailed;
}

}  // namespace

int obShowTag(const char* book, const char* tag) {
  const std::string root = HelpFolder();
  std::error_code error;
  // Checked first, so a missing help folder reports not-installed rather than a missing book or
  // topic.
  if (root.empty() || !std::filesystem::is_directory(platform::ToNativePath(root), error)) return kHelpNotInstalled;
  const std::string text = tag ? tag : "";
  if (const int id = TopicId(text); id >= 0) {
    CHelpTopics topics;
    topics.Load(HelpTopicMapFile().c_str(), root.c_str());
    const CHelpTopicData* topic = topics.Find(id);
    // An id in the map without a path counts as missing, which sends ShowContextHelp on to the
    // guide's first page.
    if (!topic || topic->m_strPath.IsEmpty()) return kHelpTopicMissing;
    return Open(topic->m_strPath.str(), root);
  }
  const std::string bookFolder = JoinPath(root, book ? book : "");
  if (!std::filesystem::is_directory(platform::ToNativePath(bookFolder), error)) return kHelpBookMissing;
  const std::string page = GuidePage(root, book ? book : "", text);
  if (!std::filesystem::is_regular_file(platform::ToNativePath(page), error)) return kHelpTopicMissing;
  return Open(page, root);
}

bool ShowHelpDocument(const std::string& path) { return Open(path, HelpFolder()) == kHelpOk; }

void ShowDialogHelp(const CWnd& dialog) { ShowContextHelp(HelpIdOfWindow(dialog.GetSafeHwnd())); }

void ShowContextHelp(int id) {
  // Id 0 skips the lookup; a dialog with template id 5 asks for 131072+5, the tag "131077" in the
  // context chapter.
  int code = id == 0 ? kHelpTopicMissing : obShowTag(kContextChapter, std::to_string(id).c_str());
  // Where nothing has a page of its own, the guide's contents are the help.
  if (code == kHelpTopicMissing) code = obShowTag(kUserGuide, kFirstPage);
  // The fallback's own failure is reported, for instance 2 when the guide's book folder is gone.
  if (code != kHelpOk) ReportHelpSystemError(code);
}

}  // namespace corvant::app
