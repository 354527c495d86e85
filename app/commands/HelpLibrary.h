#pragma once
// The help library: shows a help page by book and tag. The pages live in the
// help folder beside the program (<program folder>/help): a numeric tag is
// the topic of that id in the folder's topic map (topics.map, the map the
// main frame's dynamic help reads too), any other tag the page
// <book>/<tag>.html. The page opens in the desktop's viewer, with its path
// as the viewer's one argument.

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

}  // namespace corvant::app
