#pragma once
// The toolkit's platform for a start, chosen before the Qt application
// object exists (it reads QT_QPA_PLATFORM, and without a platform it can
// reach it aborts). A start that needs no screen (a batch, -Help,
// -RegServer, -UnregServer) runs where no display can be reached and
// without QT_QPA_PLATFORM on the offscreen platform, as it does with that
// variable set; where a display is named, the toolkit tries it first and
// falls back to offscreen when it cannot be reached, without a word about
// the displays it tried. A start that opens the window for a person, where
// no display is named at all, gets the offscreen platform too, for start-up
// to read and refuse the command line as ever and otherwise to say that the
// window needs a display (MissingScreen). With a display named, the
// toolkit tries it as for a batch, and a start that ends up offscreen says
// that the display cannot be reached rather than the toolkit aborting.
// QT_QPA_PLATFORM set by the user is always taken as it is.

#include <string>

namespace corvant::app {

// Reads the command line (without the program's name) as start-up does, and
// sets the platform; quiets the toolkit's notes on the displays it tries
// until EndPlatformChoice.
void ChooseStartPlatform(int argc, char** argv);
// Once the Qt application object exists.
void EndPlatformChoice();

// Why this start, which wants the window, has no screen for it; once the Qt
// application object exists.
enum class ScreenLack { None, NoneNamed, NotReached };
ScreenLack MissingScreen();
// The display the session names (DISPLAY, else WAYLAND_DISPLAY).
std::string NamedDisplay();

}  // namespace corvant::app
