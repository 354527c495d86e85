#pragma once
// The help library: shows a help page by book and tag. The pages live in the
// program's help folder (core/help/HelpFolder.h): a numeric tag is the topic
// of that id in the folder's topic map (topics.map, the map the main frame's
// dynamic help reads too), any other tag the page <book>/<tag>.html. The
// page opens in the help viewer, with the user guide's first page as its
// contents.

#include <string>

class CWnd;

namespace corvant::app {

// The help library's error codes that this stand-in returns.
enum HelpError : int {
  kHelpOk = 0,
  kHelpNotInstalled = 1,
  kHelpBookMissing = 2,
  kHelpTopicMissing = 6,
  kHelpViewerFailed = 9,
};

// 0 when the page was handed to the viewer, else one of the codes above.
int obShowTag(const char* book, const char* tag);

// The user guide's book and its first page, and the chapter whose numeric
// tags are the help ids of windows, dialogs and commands.
inline constexpr const char* kUserGuide = "tvrug";
inline constexpr const char* kFirstPage = "tvr_firstpage";
inline constexpr const char* kContextChapter = "optimChapt";

// Shows a document of the installation (a path of an HTML file) in the
// help viewer; false when it cannot be read.
bool ShowHelpDocument(const std::string& path);

// Shows the topic of the help id; the guide's first page for 0 or an id
// without a topic. Tells the user when the help cannot be shown.
void ShowContextHelp(int id);

// A dialog's Help button: the dialog's own page, as F1 in it shows.
void ShowDialogHelp(const CWnd& dialog);

}  // namespace corvant::app
