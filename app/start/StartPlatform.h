#pragma once
// The toolkit's platform for a start, chosen before the Qt application
// object exists (it reads QT_QPA_PLATFORM, and without a platform it can
// reach it aborts). A start that needs no screen (a batch, -Help,
// -RegServer, -UnregServer) runs where no display can be reached and
// without QT_QPA_PLATFORM on the offscreen platform, as it does with that
// variable set; where a display is named, the toolkit tries it first and
// falls back to offscreen when it cannot be reached, without a word about
// the displays it tried. A start that opens the window for a person, where
// no display is named at all or the one named cannot be reached, gets the
// offscreen platform too, for start-up to read and refuse the command line
// as ever and otherwise to say that the window needs a display
// (StartsWithoutScreen). The platform QT_QPA_PLATFORM names is tried first,
// and where it cannot start (a display that is not there, a name no plugin
// has) the start goes on as if no display could be reached: a start that
// needs no screen runs offscreen, one for the window says why it cannot
// show it, where the toolkit would abort.

#include <string>

namespace corvant::app {

// Reads the command line (without the program's name) as start-up does, and
// sets the platform; quiets the toolkit's notes on the displays it tries
// until EndPlatformChoice.
void ChooseStartPlatform(int argc, char** argv);
// Once the Qt application object exists.
void EndPlatformChoice();

// Whether this start wants the window and got the offscreen platform because
// no display is named or the one named cannot be reached.
bool StartsWithoutScreen();
// The display named for the window that could not be reached; empty when
// the window has its display or none was named.
std::string UnreachedDisplay();
// For a start that wants the window, the platforms QT_QPA_PLATFORM named
// when none of them could start; empty when one did or none was named.
std::string UnstartedPlatform();

}  // namespace corvant::app
