#pragma once
// The program's run: the Qt application, the application object's start-up
// and its event loop until the main window closes.

#include <functional>

class CWnd;

// Called once the main window shows, from the event loop.
using MainWindowShown = std::function<void(CWnd& mainWindow)>;

// Returns the process exit code.
int RunCorvant(int argc, char** argv, const MainWindowShown& onShown = nullptr);
