/*
 * Reads a simulation profile. The text is split into statements, and each one is classified by its
 * first word. The first analysis line is checked by CheckTransient, CheckAc or CheckDc and kept
 * along with its kind; a second one fails. Option-type lines are kept unchecked, and any other
 * line fails with its source location. ReadSimulationProfile loads the file and then parses it.
 * FindSimulationProfiles lists a folder's candidate files, sorted. The check helpers return null
 * when a line is accepted, or otherwise the message to report.
 */
#include "server/design/SimulationProfile.h"

#include <algorithm>
#include <cmath>

#include "server/design/NetlistReader.h"
#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

// Accepts anything ParseSpiceNumber reads, suffixes included, such as "5m".
bool IsNumber(const std::string& word) { return ParseSpiceNumber(word).has_value(); }

bool Positive(const std::string& word) {
  auto value = ParseSpiceNumber(word);
  return value && *value > 0;
}

// ".tran tstep tstop [tstart [tmax]] [uic]"
const char* CheckTransient(const std::vector<std::string>& words) {
  std::size_t count = words.size();
  // The count includes the ".tran" word itself. A trailing "uic" is dropped only when more than
  // three words are given: ".tran 1u 5m uic" counts 3, while ".tran 1u uic" keeps "uic" and fails
  // as a non-number.
  if (count > 3 && EqualsNoCase(words.back(), "uic")) --count;
  if (count < 3 || count > 5) return ".tran needs a step and a stop time, and at most a start time and a largest step";
  for (std::size_t i = 1; i < count; ++i) {
    if (!IsNumber(words[i])) return ".tran takes plain numbers";
  }
  if (!Positive(words[1]) || !Positive(words[2])) return ".tran needs a step and a stop time above 0";
  // The dereferences hold because the loop above proved every counted word is a number. ".tran 1u
  // 5m 5m" is refused here.
  if (count > 3 && *ParseSpiceNumber(words[3]) >= *ParseSpiceNumber(words[2]))
    return ".tran starts saving at or after its stop time";
  return nullptr;
}

// ".ac dec|oct|lin points fstart fstop"
const char* CheckAc(const std::vector<std::string>& words) {
  // Exactly five words: the keyword, the sweep kind, the point count and two frequencies.
  if (words.size() != 5) return ".ac needs a sweep kind (dec, oct or lin), a point count and two frequencies";
  if (!EqualsNoCase(words[1], "dec") && !EqualsNoCase(words[1], "oct") && !EqualsNoCase(words[1], "lin"))
    return ".ac sweeps dec, oct or lin";
  auto points = ParseSpiceNumber(words[2]);
  // The point count must be a whole number of at least 1. "1k" reads as 1000 and is accepted,
  // while "2.5" is refused.
  if (!points || *points < 1 || *points != std::floor(*points)) return ".ac needs a whole number of points";
  if (!Positive(words[3]) || !Positive(words[4])) return ".ac needs frequencies above 0";
  // Equal start and stop frequencies pass this check.
  if (*ParseSpiceNumber(words[3]) > *ParseSpiceNumber(words[4])) return ".ac starts above its stop frequency";
  return nullptr;
}

// ".dc source start stop step": one swept source.
const char* CheckDc(const std::vector<std::string>& words) {
  // Nine words are the keyword plus two sets of source, start, stop and step. That is the
  // two-source form, which gets its own message.
  if (words.size() == 9) return "a DC profile sweeps one source";
  if (words.size() != 5) return ".dc needs a source, a start, a stop and a step";
  // The swept source must be a name, so a first word that reads as a number is refused.
  if (IsNumber(words[1])) return ".dc names the swept source first";
  for (std::size_t i = 2; i < 5; ++i) {
    if (!IsNumber(words[i])) return ".dc takes plain numbers";
  }
  // A negative step passes; only a step of exactly 0 is refused.
  if (*ParseSpiceNumber(words[4]) == 0) return ".dc needs a step other than 0";
  return nullptr;
}

bool Fail(const SourceLocation& where, const std::string& text, std::string& error) {
  error = LocatedError(where, text);
  return false;
}

}  // namespace

// Works on a copy, so "/d/p.sim" gives "/d/p.vtl" while `path` is left unchanged.
fs::path SimulationProfile::MeasurementsPath() const {
  fs::path measurements = path;
  return measurements.replace_extension(".vtl");
}

std::string SimulationProfile::ScaleName() const {
  switch (kind) {
    case AnalysisKind::Ac: return "frequency";
    // The source name was lower-cased when the profile was read.
    case AnalysisKind::Dc: return sweepSource;
    default: return "time";
  }
}

bool ParseSimulationProfile(std::string_view text, const fs::path& file, SimulationProfile& profile, std::string& error) {
  std::vector<NetlistStatement> statements;
  if (!SplitStatements(text, file.generic_string(), false, statements, error)) return false;
  SimulationProfile read;
  // The stem drops only the last extension: "p.sim" gives "p".
  read.name = file.stem().string();
  read.path = file;
  bool haveAnalysis = false;
  for (const NetlistStatement& statement : statements) {
    // Annotations are allowed in a netlist but refused here, whatever the line.
    if (!statement.annotation.empty())
      return Fail(statement.source, "a simulation profile takes no ';@' properties", error);
    std::string keyword = ToLower(statement.words.front());
    const char* fault = nullptr;
    if (keyword == ".tran" || keyword == ".ac" || keyword == ".dc") {
      // Only one analysis line is allowed, even when the second is of the same kind.
      if (haveAnalysis) return Fail(statement.source, "a simulation profile holds one analysis line", error);
      haveAnalysis = true;
      fault = keyword == ".tran" ? CheckTransient(statement.words)
              : keyword == ".ac" ? CheckAc(statement.words)
                                 : CheckDc(statement.words);
      // The check runs before `kind` and `analysisLine` are set, so a refused line never fills
      // them in.
      if (fault) return Fail(statement.source, fault, error);
      read.kind = keyword == ".tran" ? AnalysisKind::Transient : keyword == ".ac" ? AnalysisKind::Ac : AnalysisKind::Dc;
      read.analysisLine = statement.text;
      // Lower-cased so that ScaleName gives the same name however the source was written.
      if (read.kind == AnalysisKind::Dc) read.sweepSource = ToLower(statement.words[1]);
    } else if (keyword == ".options" || keyword == ".option" || keyword == ".opt" || keyword == ".temp" ||
               keyword == ".ic" || keyword == ".nodeset") {
      // Kept verbatim and in file order; their contents are not checked.
      read.optionLines.push_back(statement.text);
    } else {
      return Fail(statement.source,
                  "a simulation profile holds an analysis line (.tran, .ac or .dc) and .options, .temp, .ic or "
                  ".nodeset lines, not '" + statement.words.front() + "'",
                  error);
    }
  }
  // The message names only the file, because there is no statement to point at.
  if (!haveAnalysis) {
    error = file.generic_string() + ": the simulation profile has no analysis line (.tran, .ac or .dc)";
    return false;
  }
  // The caller's profile is replaced only after every line has passed.
  profile = std::move(read);
  return true;
}

bool ReadSimulationProfile(const fs::path& file, SimulationProfile& profile, std::string& error) {
  std::string text, why;
  // Builds a default loader and calls it at once. The reason it gives is included in the error.
  if (!FileSystemLoader()(file, text, why)) {
    error = "cannot read '" + file.generic_string() + "': " + why;
    return false;
  }
  return ParseSimulationProfile(text, file, profile, error);
}

std::vector<fs::path> FindSimulationProfiles(const fs::path& designFolder) {
  std::vector<fs::path> files;
  std::error_code failure;
  // Stepped by hand so that a folder which changes while it is listed ends
  // the listing instead of throwing.
  for (fs::directory_iterator it(designFolder, failure), end; !failure && it != end; it.increment(failure)) {
    // Anything but a folder of the name is listed: a FIFO or a link that
    // leads nowhere is a profile its reader refuses, saying why, rather
    // than one that is not there.
    std::error_code kind;
    // The extension is compared without regard to case, so "P.SIM" is listed. If the directory
    // test fails, `kind` takes the error and the entry counts as no folder.
    if (!it->is_directory(kind) && EqualsNoCase(it->path().extension().string(), kSimulationProfileExtension))
      files.push_back(it->path());
  }
  // The directory order is unspecified, so the list is sorted to give callers a stable order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace corvant::server
