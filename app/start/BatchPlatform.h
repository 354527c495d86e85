#pragma once
// A batch run needs no screen. Started where no display can be reached and
// without QT_QPA_PLATFORM, it runs on the offscreen platform, as it does with
// that variable set, instead of ending in the toolkit's abort; where a
// display is named, the toolkit tries it first and falls back to offscreen
// when it cannot be reached. A start that opens a window for a person is
// left to the toolkit's own choice. Chosen before the Qt application object
// exists, which reads the variable.

namespace corvant::app {

// Reads the command line (without the program's name) as start-up does.
void ChooseBatchPlatform(int argc, char** argv);

}  // namespace corvant::app
