#include "optimizer/legacy/QXOpt2QX.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "foundation/types/ZWDoubleEx.h"
#include "model/RecordValues.h"
#include "optimizer/legacy/LegacyOptScanner.h"
#include "platform/win32/PathName.h"

namespace {

using corvant::optimizer::LegacyOptScanner;

constexpr std::string_view kSpecsSection = "@specs";
constexpr std::string_view kParamsSection = "@params";
constexpr std::string_view kControlsSection = "@controls";

// The prefix of a curve-fit trace as the legacy optimizer wrote it.
constexpr std::string_view kTracePrefix = "yatx(";
// What follows the trace's own text up to the end of the word.
constexpr std::size_t kTraceSuffixLength = 3;

// Where a section reader stopped.
enum class Stop { End, Params, Controls };

std::vector<std::string> WordsOf(const std::string& line) {
  std::istringstream split(line);
  std::vector<std::string> words;
  for (std::string word; split >> word;) words.push_back(std::move(word));
  return words;
}

// An optional sign and digits, the whole word, within the range of an int.
std::optional<int> ReadInteger(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || word.front() == '+') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// An engineering number as the records read it ("4.7k", "2%"), finite.
std::optional<double> ReadNumber(const std::string& word) {
  CZWDoubleEx number(0.0, corvant::model::kRecordDigits);
  if (!number.Parse(word.c_str()) || !std::isfinite(number.GetValue())) return std::nullopt;
  return number.GetValue();
}

// A word written between two equal characters (its quotes), without them.
std::optional<std::string> Unenclosed(const std::string& word) {
  if (word.size() < 2 || word.front() != word.back()) return std::nullopt;
  return word.substr(1, word.size() - 2);
}

std::string WithoutDoubleQuotes(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         corvant::model::EqualNoCase(std::string(text.substr(0, prefix.size())).c_str(), std::string(prefix).c_str());
}

// The trace of a curve fit: the text of "yatx(<trace>...)" without the
// prefix and the last three characters; empty for anything else.
std::string TraceOf(const std::string& expression) {
  if (!StartsWithNoCase(expression, kTracePrefix) || expression.size() < kTracePrefix.size() + kTraceSuffixLength) {
    return {};
  }
  return expression.substr(kTracePrefix.size(), expression.size() - kTracePrefix.size() - kTraceSuffixLength);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string NumberText(double value) { return CZWDoubleEx(value, corvant::model::kRecordDigits).ToString(); }

}  // namespace

// One pass over the file; what it builds reaches the importer only when the
// whole file has been read.
class CQXOpt2QX::Reading {
 public:
  Reading(CQXOpt2QX& owner, std::istream& in) : m_owner(owner), m_scanner(in) {
    if (owner.m_pOptions) m_options = *owner.m_pOptions;
  }

  void Run() {
    std::string line;
    while (NextLine(line)) {
      Stop stop = Stop::End;
      if (line == kSpecsSection) {
        stop = ReadSpecs();
        if (stop == Stop::Params) stop = ReadParams();
      } else if (line == kParamsSection) {
        stop = ReadParams();
      } else {
        continue;
      }
      if (stop == Stop::Controls) ReadControls();
    }
    Commit();
  }

 private:
  // The specifications run to a line "@params"; their control lines, if a
  // file has any, are skipped like any line that begins no entry.
  Stop ReadSpecs() { return ReadSection(kParamsSection, Stop::Params, "spec", &Reading::ReadSpecEntry); }
  Stop ReadParams() { return ReadSection(kControlsSection, Stop::Controls, "param", &Reading::ReadParamEntry); }

  // The lines up to the line `end`; an entry begins on a line whose first
  // word is `keyword`, and any other line is skipped. An entry that does not
  // read is skipped whole, and reading goes on with the next entry.
  Stop ReadSection(std::string_view end, Stop atEnd, std::string_view keyword,
                   bool (Reading::*readEntry)(const std::vector<std::string>&)) {
    std::string line;
    while (NextLine(line)) {
      if (line == end) return atEnd;
      const std::vector<std::string> words = WordsOf(line);
      if (words.empty() || words[0] != keyword) continue;
      m_entryLine = m_scanner.Line();
      if (!(this->*readEntry)(words)) Skip("the entry");
    }
    return Stop::End;
  }

  // "spec <name> <state> <weight>", then the rows "sim", "isint", "isconstr",
  // "int" and "ext", whose words may run over lines.
  bool ReadSpecEntry(const std::vector<std::string>& head) {
    if (head.size() < 4) return Refuse("a specification needs its name, its state and its weight");
    std::optional<int> enabled;
    if (!Integer(head[2], enabled)) return false;
    const std::string& weight = head[3];

    std::vector<std::string> sim;
    if (!ReadRow("sim", 6, sim)) return false;
    const std::optional<std::string> profile = Unenclosed(sim[1]);
    if (!profile) return Refuse("the simulation profile " + Quoted(sim[1]) + " is not enclosed in quotes");
    const std::optional<std::string> expression = Unenclosed(sim[4]);
    if (!expression) return Refuse("the expression " + Quoted(sim[4]) + " is not enclosed in quotes");
    std::string profileName = *profile;
    if (!KnownProfile(profileName)) return true;

    std::vector<std::string> row;
    std::optional<int> kind;
    std::optional<int> constraint;
    std::optional<double> value;
    std::optional<double> tolerance;
    if (!ReadRow("isint", 2, row) || !Integer(row[1], kind)) return false;
    if (!ReadRow("isconstr", 2, row) || !Integer(row[1], constraint)) return false;
    if (!ReadRow("int", 4, row) || !Number(row[2], value) || !Number(row[3], tolerance)) return false;
    const double lower = *value - *tolerance;
    const double upper = *value + *tolerance;
    if (!std::isfinite(lower) || !std::isfinite(upper)) {
      return Refuse("the bounds " + row[2] + " plus and minus " + row[3] + " are out of range");
    }
    std::vector<std::string> ext;
    if (!ReadRow("ext", 5, ext)) return false;

    if (*kind != 0) {
      CQXOptimizerStdSpecs spec;
      spec.SetState(*enabled == 1);
      spec.SetProfileName(profileName);
      spec.SetName(*expression);
      spec.SetMin(NumberText(lower));
      spec.SetMax(NumberText(upper));
      spec.SetWeight(weight);
      spec.SetIsGoal(*constraint != 1);
      m_stdSpecs.push_back(std::move(spec));
      return true;
    }
    std::string percent = ext[4];
    if (percent.back() == '%') percent.pop_back();
    std::optional<double> fitTolerance;
    if (!Number(percent, fitTolerance)) return false;
    CQXOptimizerCurveFitSpecs fit;
    fit.SetState(*enabled == 1);
    fit.SetProfileName(profileName);
    fit.SetReferenceFile(ReferenceFile(WithoutDoubleQuotes(ext[1])));
    fit.SetTolerance(percent);
    fit.SetName(TraceOf(WithoutDoubleQuotes(*expression)));
    fit.SetColumnName(WithoutDoubleQuotes(ext[3]));
    fit.SetWeight(weight);
    m_curveFitSpecs.push_back(std::move(fit));
    return true;
  }

  // "param <name> <state>", then "val <current> <original> <min> <max> <z>".
  bool ReadParamEntry(const std::vector<std::string>& head) {
    if (head.size() < 3) return Refuse("a parameter needs its name and its state");
    std::optional<int> enabled;
    if (!Integer(head[2], enabled)) return false;
    std::vector<std::string> val;
    std::optional<double> number;
    if (!ReadRow("val", 6, val)) return false;
    for (std::size_t i = 1; i <= 4; ++i) {
      if (!Number(val[i], number)) return false;
    }
    CQXOptimizerParams param;
    param.SetState(*enabled == 1);
    param.SetRefDes(kParameterComponent);
    param.SetParamName(head[1]);
    param.SetCurrent(val[1]);
    param.SetValue(val[2]);
    param.SetMin(val[3]);
    param.SetMax(val[4]);
    m_params.push_back(std::move(param));
    return true;
  }

  // Each line is matched by its first characters, in this order; the value
  // is what follows the keyword and one separator. An option that does not
  // read keeps the value it had.
  void ReadControls() {
    std::string line;
    while (NextLine(line)) {
      m_entryLine = m_scanner.Line();
      const auto value = [&](std::string_view keyword) {
        std::string text = line.size() > keyword.size() ? line.substr(keyword.size() + 1) : std::string();
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        return text;
      };
      bool read = true;
      if (line.starts_with("delta")) {
        read = Option(value("delta"), m_options.GetDelta());
      } else if (line.starts_with("threshold")) {
        read = Option(value("threshold"), m_options.GetThreshold());
      } else if (line.starts_with("cutback")) {
        read = Option(value("cutback"), m_options.GetCutback());
      } else if (line.starts_with("maxiters")) {
        read = Option(value("maxiters"), m_options.GetMaxIters());
      } else if (line.starts_with("opt")) {
        std::optional<int> mode;
        read = Integer(value("opt"), mode);
        if (read) m_options.SetOneGoalMode(*mode);
      }
      if (!read) Skip("the option");
    }
  }

  // An option's text, empty (the engine's default) or a number.
  bool Option(const std::string& text, CString& option) {
    std::optional<double> number;
    if (!text.empty() && !Number(text, number)) return false;
    option = text.c_str();
    return true;
  }

  // `count` words of a row whose first word is `keyword`.
  bool ReadRow(std::string_view keyword, std::size_t count, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    while (words.size() < count) {
      switch (m_scanner.ReadWord(word)) {
        case LegacyOptScanner::Word::End:
          return Refuse("the file ends inside an entry, before its \"" + std::string(keyword) + "\" row is complete");
        case LegacyOptScanner::Word::TooLong:
          return Refuse("a word is longer than " + std::to_string(LegacyOptScanner::kMaxWord) + " characters");
        case LegacyOptScanner::Word::Read:
          break;
      }
      if (words.empty() && word != keyword) {
        // A line that begins the next entry or section is read again as such.
        if (m_scanner.WordBeganLine() && (word == "spec" || word == "param" || word.front() == '@')) KeepLine(word);
        return Refuse(Quoted(word) + " stands where the \"" + std::string(keyword) + "\" row belongs");
      }
      words.push_back(word);
    }
    return true;
  }

  bool Integer(const std::string& word, std::optional<int>& value) {
    value = ReadInteger(word);
    return value || Refuse(Quoted(word) + " is not a whole number");
  }

  bool Number(const std::string& word, std::optional<double>& value) {
    value = ReadNumber(word);
    return value || Refuse(Quoted(word) + " is not a number");
  }

  // Whether the design has the profile, by either of its names; the
  // specification then names it as the design's specifications do.
  bool KnownProfile(std::string& name) const {
    if (!m_owner.m_pProfiles || m_owner.m_pProfiles->empty()) return true;
    for (const CQXProfile& profile : *m_owner.m_pProfiles) {
      if (corvant::model::EqualNoCase(profile.GetName(), name.c_str()) ||
          corvant::model::EqualNoCase(profile.GetProfileName(), name.c_str())) {
        if (!profile.GetProfileName().IsEmpty()) name = profile.GetProfileName().str();
        return true;
      }
    }
    return false;
  }

  // A reference file written without a folder lies beside the legacy file.
  std::string ReferenceFile(const std::string& file) const {
    if (file.find_first_of("\\/") != std::string::npos) return file;
    const corvant::platform::PathParts parts = corvant::platform::SplitPath(m_owner.m_path);
    return parts.drive + parts.dir + file;
  }

  // The next line: one that a skipped entry ran into first, then the file's.
  bool NextLine(std::string& line) {
    if (!m_pending) return m_scanner.ReadLine(line);
    line = std::move(*m_pending);
    m_pending.reset();
    return true;
  }

  // The line whose first word was read already, to be read again whole.
  void KeepLine(const std::string& firstWord) {
    std::string rest;
    if (!m_scanner.ReadLine(rest)) rest.clear();
    m_pending = firstWord + rest;
  }

  bool Refuse(const std::string& reason) {
    m_reason = reason;
    m_faultLine = m_scanner.Line();
    return false;
  }

  void Skip(const char* what) {
    std::string note = "The optimizer data \"" + m_owner.m_path + "\", line " + std::to_string(m_entryLine) + ": " +
                       m_reason;
    if (m_faultLine != m_entryLine) note += " (line " + std::to_string(m_faultLine) + ")";
    m_owner.m_skipped.push_back(note + "; " + what + " is skipped.");
  }

  void Commit() {
    m_owner.m_stdSpecs = std::move(m_stdSpecs);
    m_owner.m_curveFitSpecs = std::move(m_curveFitSpecs);
    m_owner.m_params = std::move(m_params);
    if (m_owner.m_pOptions) *m_owner.m_pOptions = m_options;
  }

  CQXOpt2QX& m_owner;
  LegacyOptScanner m_scanner;
  CQXOptimizerLSQModifiedSettings m_options;
  std::vector<CQXOptimizerStdSpecs> m_stdSpecs;
  std::vector<CQXOptimizerCurveFitSpecs> m_curveFitSpecs;
  std::vector<CQXOptimizerParams> m_params;
  std::optional<std::string> m_pending;
  int m_entryLine = 0;
  int m_faultLine = 0;
  std::string m_reason;
};

CQXOpt2QX::CQXOpt2QX(const char* path, const std::vector<CQXProfile>* profiles,
                     CQXOptimizerLSQModifiedSettings* options)
    : m_path(path ? path : ""), m_pProfiles(profiles), m_pOptions(options) {}

bool CQXOpt2QX::ReadFile() {
  const std::string native = corvant::platform::ToNativePath(m_path);
  // A folder of that name opens, but reads as nothing: it is no file to import.
  std::error_code error;
  if (!std::filesystem::is_regular_file(native, error)) return false;
  std::ifstream file(native, std::ios::binary);
  if (!file.is_open()) return false;
  ReadFrom(file);
  return true;
}

void CQXOpt2QX::ReadFrom(std::istream& in) {
  m_skipped.clear();
  m_stdSpecs.clear();
  m_curveFitSpecs.clear();
  m_params.clear();
  Reading(*this, in).Run();
}
