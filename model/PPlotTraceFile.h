#pragma once
// The parametric plotter's diagnostic trace file. It lives in the user's own
// state folder, never in a folder other users can write, and is opened so
// that a link planted in its place is refused rather than followed.

#include <string>

namespace corvant::model {

// "tracedata.txt" in the user's state folder (empty when there is none).
std::string TraceDumpPath();
// Appends the text, creating the file readable by its owner only when it is
// missing. False, with nothing written, when the path is empty, a link or
// not a regular file, or cannot be opened or written.
bool AppendToTraceFile(const std::string& path, const std::string& text);

}  // namespace corvant::model
