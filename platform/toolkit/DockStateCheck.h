// The bars' layout that a main window saves (QMainWindow::saveState) is kept
// in the workspace file, which users edit and damage. Qt reads it back
// trusting the counts it holds: a toolbar line or item count past the data
// makes it loop for minutes over an exhausted stream, and a dock area
// number past the four areas is used as an index. A stored layout is
// therefore walked here first, and only one whose every part is whole and
// every count is backed by the bytes that follow goes to Qt.
#pragma once

#include <QByteArray>

namespace corvant::platform {

// True when the bytes are a main window's saved layout of version 0 (as
// saveState() writes it) with no part cut short, no count beyond what the
// bytes can hold, only the four dock areas and nothing after the last part.
bool IsWholeDockState(const QByteArray& state);

}  // namespace corvant::platform
