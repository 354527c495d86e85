#pragma once
// A profile document read straight into the profile's contents, as the
// parser meets its members (FieldFrames.h): the contents are all the
// reading holds, where a document built first took several times the
// file's size beside them.

#include <optional>
#include <string>
#include <string_view>

#include "server/profile/ProfileContents.h"
#include "server/profile/ReadStop.h"

namespace corvant::server {

// The members of the document that the file keeps outside the contents'
// field list: its format and design, and the stamps of the data files its
// results name (ProfileContents::dataFiles), which it holds only when
// there are any.
constexpr const char* kFormatKey = "format";
constexpr const char* kDesignKey = "design";
constexpr const char* kDataFilesKey = "dataFiles";

// What the reading of one text found.
struct ProfileRead {
  // False when the text is no complete JSON document.
  bool complete = false;
  // The read gave up, its stop having answered true: nothing else holds.
  bool stopped = false;
  // The document is a JSON object.
  bool object = false;
  // A member was given twice in one object.
  bool repeatedKey = false;
  // The first member of a known key with the wrong type, by its place.
  std::string fieldFault;
  // The top-level "format" and "design" members, as the text gives them.
  std::optional<Json> format;
  std::optional<Json> design;
};

// Reads the text into the contents, which the caller gives fresh and
// throws away unless the reading found nothing wrong; the stop is asked
// after every so many of the text's values.
ProfileRead ReadProfileEvents(std::string_view text, ProfileContents& contents, const ReadStop& stop = {});

}  // namespace corvant::server
