/*
 * Loads, filters, edits and writes back the "[MEASUREMENTS]" section of a text file whose lines
 * read "<kind> <flag> <expression>". Load splits the file into lines, finds the first section
 * header and parses lines up to the next "[" line into measurements_, remembering where the
 * section starts and ends. The edit methods change measurements_ and set modified_, acting only on
 * the kind chosen with SetAnalysisType. Save rebuilds the file from the untouched lines around the
 * section plus the formatted measurements. A successful Save clears loaded_, so the next call
 * reads the file again.
 */
#include "measure/defs/MeasurementListFile.h"

#include <string_view>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TextBuffer.h"

using corvant::platform::EqualsNoCase;

namespace {

constexpr std::string_view kSectionMarker = "[MEASUREMENTS]";
// ParseLine stores a word's index here as the measurement kind, and FormatSection writes the word
// at that index back.
constexpr const char* kKindWords[] = {"TR", "DC", "AC"};
constexpr std::string_view kBlanks = " \t";

enum class LineKind { Other, Measurement, Section };

std::string_view SkipBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(kBlanks);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The line without the carriage return of a "\r\n" line break.
std::string_view LineText(const std::string& line) {
  std::string_view text = line;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// Leading blanks are allowed and only the prefix is compared, ignoring case, so "  [measurements]
// x" also counts as the header.
bool IsSectionHeader(const std::string& line) {
  std::string_view text = SkipBlanks(LineText(line));
  return text.size() >= kSectionMarker.size() && EqualsNoCase(text.substr(0, kSectionMarker.size()), kSectionMarker);
}

// Reads "<kind> <flag> <expression>"; comments, blank lines and lines that
// do not have that form give Other.
LineKind ParseLine(const std::string& line, MeasData& measurement) {
  std::string_view text = SkipBlanks(LineText(line));
  if (text.empty() || text.front() == '*') return LineKind::Other;
  if (text.front() == '[') return LineKind::Section;

  std::size_t kindEnd = text.find_first_of(kBlanks);
  // The kind word must be followed by a blank or tab, and only its first two characters are
  // compared, so "TRAN 1 V(out)" reads as TR.
  if (kindEnd == std::string_view::npos || kindEnd < 2) return LineKind::Other;
  int kind = -1;
  for (int k = 0; k < 3 && kind < 0; ++k)
    if (EqualsNoCase(text.substr(0, 2), kKindWords[k])) kind = k;
  if (kind < 0) return LineKind::Other;

  std::string_view rest = SkipBlanks(text.substr(kindEnd));
  std::size_t flagEnd = rest.find_first_of(kBlanks);
  // Only the flag's first character is checked. Example: "AC 1 V(out) " gives expression "V(out)",
  // enabled, with kind index 2.
  if (flagEnd == std::string_view::npos || (rest.front() != '0' && rest.front() != '1')) return LineKind::Other;
  // Only the one blank or tab that ends the flag separates it from the
  // expression; trailing blanks and tabs are not part of it, nor are the
  // carriage returns a line break may have left.
  std::string_view expression = rest.substr(flagEnd + 1);
  std::size_t last = expression.find_last_not_of(" \t\r");
  expression = last == std::string_view::npos ? std::string_view() : expression.substr(0, last + 1);
  if (expression.empty()) return LineKind::Other;
  measurement = MeasData(std::string(expression), rest.front() != '0', static_cast<char>(kind));
  return LineKind::Measurement;
}

// Splits at "\n" only and keeps any "\r". A final line break yields no empty last line, while
// empty lines in the middle are kept.
std::vector<std::string> SplitLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    lines.emplace_back(contents, start, end - start);
    start = end + 1;
  }
  return lines;
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.push_back('\n');
}

}  // namespace

// Takes either the kind constant or the letters T, D and A. Anything else selects all kinds, and
// then the edit methods refuse to work.
void CMeasurementListFile::SetAnalysisType(int kind) {
  switch (kind) {
    case kMeasTransient:
    case 'T':
      filter_ = kMeasTransient;
      break;
    case kMeasDC:
    case 'D':
      filter_ = kMeasDC;
      break;
    case kMeasAC:
    case 'A':
      filter_ = kMeasAC;
      break;
    default:
      filter_ = kAllKinds;
  }
}

int CMeasurementListFile::Load() {
  lines_.clear();
  measurements_.clear();
  headerLine_ = 0;
  sectionEnd_ = 0;
  modified_ = false;
  loaded_ = false;
  writable_ = true;
  // Without a path, loaded_ stays false, so each later call tries again and returns 1.
  if (path_.empty()) return 1;
  // Set before reading, so a missing or unreadable file counts as loaded, with no lines and no
  // measurements.
  loaded_ = true;

  std::optional<std::string> contents = corvant::platform::ReadFileContents(corvant::platform::ToNativePath(path_));
  if (!contents) {
    DWORD error = GetLastError();
    // A file that is there but cannot be read must not be replaced by what
    // little this object knows of it.
    writable_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return 0;
  }
  lines_ = SplitLines(*contents);
  // headerLine_ holds the header's index plus one, so 0 means no section. A header on the first
  // line gives 1, and parsing starts at lines_[1].
  for (std::size_t i = 0; i < lines_.size() && headerLine_ == 0; ++i)
    if (IsSectionHeader(lines_[i])) headerLine_ = i + 1;
  if (headerLine_ == 0) return 0;

  // If no later "[" line ends the section, it runs to the last line.
  sectionEnd_ = lines_.size();
  for (std::size_t i = headerLine_; i < lines_.size(); ++i) {
    MeasData measurement;
    LineKind kind = ParseLine(lines_[i], measurement);
    if (kind == LineKind::Section) {
      sectionEnd_ = i;
      break;
    }
    if (kind == LineKind::Measurement) measurements_.push_back(std::move(measurement));
  }
  return 0;
}

int CMeasurementListFile::EnsureLoaded() { return loaded_ ? 0 : Load(); }

int CMeasurementListFile::GetMeasurements(std::vector<MeasData>& out) {
  if (EnsureLoaded() != 0) return 1;
  out.clear();
  for (const MeasData& measurement : measurements_)
    if (filter_ == kAllKinds || measurement.getType() == static_cast<char>(filter_)) out.push_back(measurement);
  return 0;
}

// Editing needs a single kind, so kAllKinds or a failed load gives 1.
int CMeasurementListFile::PrepareEdit() { return filter_ == kAllKinds || EnsureLoaded() != 0 ? 1 : 0; }

// Compares names ignoring case, and only among measurements of the selected kind.
MeasData* CMeasurementListFile::Find(const tvr_string& name) {
  for (MeasData& measurement : measurements_)
    if (measurement.getType() == static_cast<char>(filter_) && EqualsNoCase(measurement.getName(), name))
      return &measurement;
  return nullptr;
}

int CMeasurementListFile::AddMeasurement(const tvr_string& name, bool enabled) {
  // Expressions containing a line break are refused, because each measurement must stay one line
  // of the file. An existing name is left as it is and still gives 0.
  if (PrepareEdit() != 0 || name.find_first_of("\r\n") != tvr_string::npos) return 1;
  if (Find(name)) return 0;
  measurements_.emplace_back(name, enabled, static_cast<char>(filter_));
  modified_ = true;
  return 0;
}

int CMeasurementListFile::RemoveMeasurement(const tvr_string& name) {
  if (PrepareEdit() != 0) return 1;
  if (MeasData* measurement = Find(name)) {
    // Turns the found pointer into an iterator by its offset from data().
    measurements_.erase(measurements_.begin() + (measurement - measurements_.data()));
    modified_ = true;
  }
  return 0;
}

int CMeasurementListFile::SetEnabled(const tvr_string& name, bool enabled) {
  if (PrepareEdit() != 0) return 1;
  MeasData* measurement = Find(name);
  if (measurement && measurement->isEnabled() != enabled) {
    measurement->setEnabled(enabled);
    modified_ = true;
  }
  return 0;
}

int CMeasurementListFile::GetEnabled(const tvr_string& name, bool& enabled) {
  if (PrepareEdit() != 0) return 1;
  const MeasData* measurement = Find(name);
  // An unknown name gives 1, the same as a refused edit.
  if (!measurement) return 1;
  enabled = measurement->isEnabled();
  return 0;
}

std::string CMeasurementListFile::FormatSection() const {
  std::string section;
  for (const MeasData& measurement : measurements_) {
    int kind = measurement.getType();
    // Measurements whose kind lies outside the three words are left out of the written section.
    if (kind < kMeasTransient || kind > kMeasAC) continue;
    // The expression is written as text, never as a format.
    AppendLine(section,
               std::string(kKindWords[kind]) + (measurement.isEnabled() ? " 1 " : " 0 ") + measurement.getName());
  }
  return section;
}

int CMeasurementListFile::Save() {
  // A file that exists but could not be read is never overwritten.
  if (EnsureLoaded() != 0 || !writable_) return 1;
  std::string contents;
  if (headerLine_ != 0) {
    // The section's old lines, comments and blank lines among them, give way
    // to the measurements; everything around it stays as it was.
    for (std::size_t i = 0; i < headerLine_; ++i) AppendLine(contents, lines_[i]);
    contents += FormatSection();
    // Lines from the next section header on are copied back unchanged.
    for (std::size_t i = sectionEnd_; i < lines_.size(); ++i) AppendLine(contents, lines_[i]);
  } else {
    // Without a section, the file's lines are kept and a new section is appended at the end. Every
    // written line ends with "\n": untouched lines keep any "\r" they had, while formatted lines
    // get none.
    for (const std::string& line : lines_) AppendLine(contents, line);
    AppendLine(contents, kSectionMarker);
    contents += FormatSection();
  }
  if (corvant::platform::ReplaceFileContents(corvant::platform::ToNativePath(path_), contents) != ERROR_SUCCESS)
    return 1;
  // Dropping the lines and clearing loaded_ makes the next call reread the file, including the
  // section's new position.
  lines_.clear();
  loaded_ = false;
  return 0;
}

int CMeasurementListFile::SaveIfModified() {
  if (!modified_) return 0;
  int result = Save();
  // modified_ stays set after a failed save, so a later call tries again.
  if (result == 0) modified_ = false;
  return result;
}
