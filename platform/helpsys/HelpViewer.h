#pragma once
// The help viewer: one top-level window per process that shows a help page
// and follows its links, with Back, Forward and Contents (the page it was
// last given as the contents). Asking for a page raises the window, no
// larger than the screen and, as it opens, beside the window that asked
// (HelpPlacement.h). While a modal dialog is open the viewer belongs to it,
// so that the page can be read and scrolled beside the dialog that asked
// for it; the viewer is never modal itself, so whichever of the two is
// closed first, the other windows take input again.

#include <string>

class QTextBrowser;
class QUrl;
class QWidget;

namespace corvant::helpsys {

// Whether the viewer takes the focus when it shows a page: Take for help a
// person asked for (F1, a Help button), Leave for a page shown beside the
// window being worked in (a list dropping down keeps its focus), a dialog
// among them.
enum class HelpFocus { Take, Leave };

// Shows the page (a path of a local HTML file, with "#name" after it for a
// place on the page); false, showing nothing, when the file cannot be read.
// An empty contents keeps the one given before.
bool ShowHelpPage(const std::string& page, const std::string& contents = {}, HelpFocus focus = HelpFocus::Take);

// The URL of a page: a local path, with "#name" after it for a place on
// the page.
QUrl HelpPageUrl(const std::string& page);

// The viewer's window and its page view; null before the first page.
QWidget* HelpViewerWindow();
QTextBrowser* HelpViewerBrowser();

// Closes and deletes the viewer, as the program does when it ends.
void CloseHelpViewer();

}  // namespace corvant::helpsys
