#pragma once
// The analysis profile file (.qxp): one JSON document.
//
//   { "format": 1,
//     "design": "filter.cir",              the netlist, relative to the file's folder
//     "simulationProfiles": ["tran", ...],
//     "optimizer": {...}, "sensitivity": {...}, "monteCarlo": {...},
//     "smoke": {...}, "parametricPlot": {...} }
//
// Each analysis member holds the members of its section (ProfileContents.h),
// each data-model object the fields of its VisitFields list under the names
// of its getters. "format" is the version of this layout: a reader takes
// every format up to its own and refuses a newer one, because a newer format
// is one an older reader cannot understand. Additions that an older reader
// may safely ignore keep the format number; the reader keeps the members it
// does not know and the writer puts them back, so such additions survive a
// rewrite by an older release.

#include <string>
#include <string_view>

#include "server/profile/ProfileContents.h"
#include "server/profile/ReadStop.h"

namespace corvant::server {

// Format 2 writes a run without a value in a list of values as "failed" or
// "no value" where format 1 wrote the numbers DBL_MAX and FLT_MIN; both read.
constexpr int kProfileFormat = 2;

// Reads a profile document; `folder` is the native folder of its file, which
// a relative design path and relative derate files are resolved against. False, with a text naming the
// fault (in a text that is no JSON, its line and column; in a member of the
// wrong type, its JSON path; for a newer format, both versions), when the
// text is no profile this release can read, or when `stop` stopped the
// read; `contents` is then unchanged.
bool ParseProfile(std::string_view text, const std::string& folder, ProfileContents& contents, std::string& error,
                  const ReadStop& stop = {});

// The document for a profile file in the native `folder`: the design path is
// written relative to it when it can be, and so is a derate file in it
// (DerateFilePaths.h).
std::string FormatProfile(const ProfileContents& contents, const std::string& folder);

// The design path as a profile file in the native `folder` names it:
// relative to the folder when it can be.
std::string DesignPathIn(const std::string& design, const std::string& folder);

}  // namespace corvant::server
