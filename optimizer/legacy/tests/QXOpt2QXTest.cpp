// The legacy optimizer data: small ".opt" files and what they import, the
// entries skipped with their line, and the files that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/types/ZWDoubleEx.h"
#include "optimizer/legacy/QXOpt2QX.h"
#include "platform/testing/Sandbox.h"

namespace {

// A number's value, whatever text the record keeps for it; empty while unset.
std::string Value(CZWDoubleEx& number) {
  // Unset numbers keep no text, so they describe as empty; set ones print in the stream's default
  // format, which is why "1n" shows as 1e-09 and "1k" as 1000.
  if (number.GetText().IsEmpty()) return {};
  std::ostringstream text;
  text << number.GetValue();
  return text.str();
}

// What the reader gave, one line per record, so a case reads as a table.
std::vector<std::string> Describe(const CQXOpt2QX& reader, CQXOptimizerLSQModifiedSettings& options) {
  // Standard specifications come first, then curve fits, then parameters, with the options line
  // always last, so an expected table follows that order whatever the file's order.
  std::vector<std::string> lines;
  // Each record is taken by value because Value binds its number to a non-const reference.
  for (CQXOptimizerStdSpecs spec : reader.GetStdSpecs()) {
    lines.push_back(std::string("spec ") + (spec.GetState() ? "on " : "off ") + spec.GetProfileName().str() + " " +
                    spec.GetName().str() + " " + Value(spec.GetMin()) + ".." + Value(spec.GetMax()) +
                    " weight " + spec.GetWeight().str() + (spec.GetIsGoal() ? " goal" : " constraint"));
  }
  for (CQXOptimizerCurveFitSpecs fit : reader.GetCurveFitSpecs()) {
    lines.push_back(std::string("fit ") + (fit.GetState() ? "on " : "off ") + fit.GetProfileName().str() + " [" +
                    fit.GetName().str() + "] " + fit.GetReferenceFile().str() + " column " +
                    fit.GetColumnName().str() + " tolerance " + Value(fit.GetTolerance()) + " weight " +
                    fit.GetWeight().str());
  }
  for (CQXOptimizerParams param : reader.GetParams()) {
    lines.push_back(std::string("param ") + (param.GetState() ? "on " : "off ") + param.GetRefDes().str() + "." +
                    param.GetParamName().str() + " current " + Value(param.GetCurrent()) + " original " +
                    Value(param.GetValue()) + " " + Value(param.GetMin()) + ".." + Value(param.GetMax()));
  }
  // The reader has no options of its own to give; what it read is in the settings it was handed.
  lines.push_back("options delta " + options.GetDelta().str() + " maxiters " + options.GetMaxIters().str() +
                  " cutback " + options.GetCutback().str() + " threshold " + options.GetThreshold().str() +
                  " mode " + std::to_string(options.GetOneGoalMode()));
  return lines;
}

// An empty list gives an empty vector, which the reader treats like no profiles at all: every
// specification is kept.
std::vector<CQXProfile> Profiles(const std::vector<std::pair<std::string, std::string>>& names) {
  std::vector<CQXProfile> profiles;
  for (const auto& [name, profileName] : names) {
    CQXProfile profile;
    profile.SetName(name);
    profile.SetProfileName(profileName);
    profiles.push_back(profile);
  }
  return profiles;
}

constexpr const char* kLegacyPath = "D:\\designs\\filter.opt";
// The options line for SetUp's settings when nothing changed them; mode 0 is what the settings
// hold, since SetUp leaves the goal mode alone.
constexpr const char* kOptions = "options delta 1% maxiters 20 cutback 0.25 threshold 0 mode 0";

// One standard specification of "tran1", as the legacy optimizer wrote them.
std::string Spec(const std::string& profile, const std::string& isint, const std::string& isconstr,
                 const std::string& ext = "ext \"ref.txt\" e3 \"vout\" 5%") {
  // Six lines, one per row, with the "spec" line first, so a Spec placed after N lines of a file
  // begins on line N + 1. The int row "0 5 0.5" gives the bounds 5 - 0.5 = 4.5 and 5 + 0.5 = 5.5,
  // and the weight is always 2.
  return "spec s1 1 2\nsim \"" + profile + "\" 0 0 \"V(out)\" 0\nisint " + isint + "\nisconstr " + isconstr +
         "\nint 0 5 0.5\n" + ext + "\n";
}

struct ImportCase {
  const char* what;
  std::string text;
  std::vector<std::pair<std::string, std::string>> profiles;
  std::vector<std::string> expected;
};

class QXOpt2QXTest : public ::testing::Test {
 protected:
  // Called again before each case, so no case sees options that an earlier one read.
  void SetUp() override {
    m_options = CQXOptimizerLSQModifiedSettings();
    m_options.GetDelta() = "1%";
    m_options.GetMaxIters() = "20";
    m_options.GetCutback() = "0.25";
    m_options.GetThreshold() = "0";
  }

  CQXOptimizerLSQModifiedSettings m_options;
};

TEST_F(QXOpt2QXTest, SmallFilesImportTheirSpecificationsParametersAndControls) {
  // isint 1 or 3 makes a standard specification and isconstr 1 a constraint. isint 0 makes a curve
  // fit: "yatx(V(out),0)" loses its prefix and its last three characters ",0)" to leave V(out),
  // while a plain "V(out)" names no trace. "int 7 1k 10" gives 990..1010. Rows may share a line
  // and quotes may be single. "@controls" inside the specifications is only a skipped line, and
  // "auto 1" matches no option. A 255-character line with no line end makes "@params" the next
  // line.
  const ImportCase cases[] = {
      {"a constraint", "@specs\n" + Spec("tran1", "1", "1"), {},
       {"spec on tran1 V(out) 4.5..5.5 weight 2 constraint", kOptions}},
      {"a goal", "@specs\n" + Spec("tran1", "3", "0"), {}, {"spec on tran1 V(out) 4.5..5.5 weight 2 goal", kOptions}},
      {"a disabled specification", "@specs\nspec s1 0 1\nsim 'tran1' 0 0 'V(out)' 0 isint 1 isconstr 0 int 7 1k 10 "
                                   "ext x x x x\n",
       {},
       {"spec off tran1 V(out) 990..1010 weight 1 goal", kOptions}},
      {"a curve fit beside the legacy file",
       "@specs\nspec c1 1 3\nsim \"tran1\" 0 0 \"yatx(V(out),0)\" 0\nisint 0\nisconstr 0\nint 0 0 0\n"
       "ext \"ref.txt\" e3 \"vout\" 5%\n",
       {},
       {"fit on tran1 [V(out)] D:\\designs\\ref.txt column vout tolerance 5 weight 3", kOptions}},
      {"curve fits whose files name their folder",
       "@specs\nspec c1 1 1\nsim \"tran1\" 0 0 \"V(out)\" 0 isint 0 isconstr 0 int 0 0 0\n"
       "ext \"/refs/a.csv\" e3 a 10\n"
       "spec c2 1 1\nsim \"tran1\" 0 0 \"YATX(I(R1)_x)\" 0 isint 0 isconstr 0 int 0 0 0\n"
       "ext C:\\refs\\b.mdp e3 \"b\" 2.5%\n",
       {},
       {"fit on tran1 [] /refs/a.csv column a tolerance 10 weight 1",
        "fit on tran1 [I(R1)] C:\\refs\\b.mdp column b tolerance 2.5 weight 1", kOptions}},
      {"a disabled parameter", "@params\nparam RVAL 0\nval 1k 1k 500 2k 0\n", {},
       {"param off OPTPARAM.RVAL current 1000 original 1000 500..2000", kOptions}},
      {"controls after the parameters",
       "@specs\n@params\nparam C1 1\nval 1n 2n 1n 10n 0\n@controls\ndelta 2%\nopt 1\nauto 1\nmaxiters 50\n"
       "cutback 0.5\nthreshold 1m\nunknown 7\n",
       {},
       {"param on OPTPARAM.C1 current 1e-09 original 2e-09 1e-09..1e-08",
        "options delta 2% maxiters 50 cutback 0.5 threshold 1m mode 1"}},
      {"controls right after the specifications are specification lines",
       "@specs\n" + Spec("tran1", "1", "0") + "@controls\ndelta 2%\nopt 1\n", {},
       {"spec on tran1 V(out) 4.5..5.5 weight 2 goal", kOptions}},
      {"the design's profiles, by either name and in any case",
       "@specs\n" + Spec("TRAN1", "1", "0") + Spec("dc", "1", "0") + Spec("Ac.Sim", "1", "1"),
       {{"tran1", "tran1.sim"}, {"ac", "ac.sim"}},
       {"spec on tran1.sim V(out) 4.5..5.5 weight 2 goal", "spec on ac.sim V(out) 4.5..5.5 weight 2 constraint",
        kOptions}},
      {"without profiles every specification goes", "@specs\n" + Spec("TRAN1", "1", "0") + Spec("dc", "1", "0"), {},
       {"spec on tran1 V(out) 4.5..5.5 weight 2 goal", "spec on dc V(out) 4.5..5.5 weight 2 goal", kOptions}},
      {"lines that begin no entry, and lines outside the sections",
       "legacy data\r\n@specs\r\n# notes\r\nspecification 1\r\n" + Spec("tran1", "1", "0") +
           "@params\r\nvalue 1\r\n",
       {},
       {"spec on tran1 V(out) 4.5..5.5 weight 2 goal", kOptions}},
      {"no sections at all", "delta 5%\nparam R1 1\nval 1 1 1 1 0\n", {}, {kOptions}},
      {"a line longer than 255 characters is read as several",
       "@specs\n" + std::string(255, '#') + "@params\nparam R1 1\nval 1 2 0 3 0\n", {},
       {"param on OPTPARAM.R1 current 1 original 2 0..3", kOptions}},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::vector<CQXProfile> profiles = Profiles(c.profiles);
    CQXOpt2QX reader(kLegacyPath, &profiles, &m_options);
    std::istringstream in(c.text);
    reader.ReadFrom(in);
    // A case here must read without a single note, so a table that matches while something was
    // skipped still fails.
    EXPECT_EQ(reader.GetSkipped(), std::vector<std::string>());
    EXPECT_EQ(Describe(reader, m_options), c.expected);
  }
}

TEST_F(QXOpt2QXTest, AnEntryThatDoesNotReadIsSkippedWithItsLineAndWhy) {
  struct MalformedCase {
    const char* what;
    std::string text;
    std::string note;
    // Most malformed entries leave the options as SetUp set them; a case that reads some options
    // first gives its own options line.
    const char* options = kOptions;
  };
  // Longer than the scanner's 255-character word limit, so the word is reported rather than split.
  const std::string longWord(300, 'x');
  const MalformedCase cases[] = {
      {"a bound that is no number", "@specs\nspec s1 1 1\nsim 'a' 0 0 'b' 0\nisint 1\nisconstr 0\nint 0 five 1\n",
       "line 2: \"five\" is not a number (line 6); the entry"},
      {"a state that is no whole number", "@specs\nspec s1 yes 1\n", "line 2: \"yes\" is not a whole number; the entry"},
      {"a kind too large for a number", "@specs\nspec s1 1 1\nsim 'a' 0 0 'b' 0 isint 99999999999\n",
       "line 2: \"99999999999\" is not a whole number (line 3); the entry"},
      {"a specification line without its weight", "@specs\nspec s1 1\n",
       "line 2: a specification needs its name, its state and its weight; the entry"},
      {"a row that is not there", "@specs\nspec s1 1 1\nsym 'a' 0 0 'b' 0\n",
       "line 2: \"sym\" stands where the \"sim\" row belongs (line 3); the entry"},
      {"a file that ends inside an entry", "@specs\n" + Spec("tran1", "1", "0", "ext a b"),
       "line 2: the file ends inside an entry, before its \"ext\" row is complete (line 7); the entry"},
      {"a profile that is not enclosed", "@specs\nspec s1 1 1\n\nsim tran1 0 0 'b' 0\n",
       "line 2: the simulation profile \"tran1\" is not enclosed in quotes (line 4); the entry"},
      {"an expression of one character", "@specs\nspec s1 1 1\nsim 'a' 0 0 ' 0\n",
       "line 2: the expression \"'\" is not enclosed in quotes (line 3); the entry"},
      {"bounds beyond any number", "@specs\nspec s1 1 1\nsim 'a' 0 0 'b' 0 isint 1 isconstr 0 int 0 1e308 1e308\n",
       "line 2: the bounds 1e308 plus and minus 1e308 are out of range (line 3); the entry"},
      {"a curve-fit tolerance of a bare percent sign", "@specs\n" + Spec("tran1", "0", "0", "ext f e3 c %"),
       "line 2: \"\" is not a number (line 7); the entry"},
      {"a word longer than 255 characters", "@specs\nspec s1 1 1\nsim\n'" + longWord + "' 0 0 'b' 0\n",
       "line 2: a word is longer than 255 characters (line 4); the entry"},
      {"a parameter value that is no number", "@params\nparam R1 1\nval 1k 1k low 2k 0\n",
       "line 2: \"low\" is not a number (line 3); the entry"},
      {"a parameter line without its state", "@specs\n@params\nparam R1\n",
       "line 3: a parameter needs its name and its state; the entry"},
      {"a goal mode that is no whole number", "@params\n@controls\nopt one\n",
       "line 3: \"one\" is not a whole number; the option"},
      {"an option that is no number", "@params\n@controls\ndelta 2%\ncutback lots\n",
       "line 4: \"lots\" is not a number; the option",
       "options delta 2% maxiters 20 cutback 0.25 threshold 0 mode 0"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // An empty profile list, so no specification is dropped for its profile and every fault shows
    // as a note.
    const std::vector<CQXProfile> profiles;
    CQXOpt2QX reader(kLegacyPath, &profiles, &m_options);
    std::istringstream in(c.text);
    reader.ReadFrom(in);
    // Exactly one note per case: a skipped entry must not leave a second fault behind it.
    EXPECT_EQ(reader.GetSkipped(), std::vector<std::string>{std::string("The optimizer data \"") + kLegacyPath +
                                                             "\", " + c.note + " is skipped."});
    // Nothing of a skipped entry is imported, and a skipped option keeps its earlier value:
    // cutback stays 0.25 after "cutback lots", while "delta 2%" before it is kept.
    EXPECT_EQ(Describe(reader, m_options), std::vector<std::string>{c.options});
  }
}

TEST_F(QXOpt2QXTest, TheEntriesAroundASkippedOneAreImported) {
  // The second specification lacks its last row, so the third one's first
  // line stands where that row belongs: it is read again as an entry.
  const std::string text = "@specs\n" + Spec("tran1", "1", "0") +
                           "spec s2 1 1\nsim 'tran1' 0 0 'V(a)' 0\nisint 1\nisconstr 0\nint 0 1 1\n" +
                           Spec("tran1", "1", "1") + "@params\nparam R1 1\nval 1 2 x 3 0\nparam R2 0\nval 1 2 0 3 0\n";
  // A null profile list accepts the specification of any profile.
  CQXOpt2QX reader(kLegacyPath, nullptr, &m_options);
  std::istringstream in(text);
  reader.ReadFrom(in);
  // The first and third specifications are kept, and of the parameters only R2, since R1's minimum
  // "x" does not read.
  EXPECT_EQ(Describe(reader, m_options),
            (std::vector<std::string>{"spec on tran1 V(out) 4.5..5.5 weight 2 goal",
                                      "spec on tran1 V(out) 4.5..5.5 weight 2 constraint",
                                      "param off OPTPARAM.R2 current 1 original 2 0..3", kOptions}));
  const std::string file = std::string("The optimizer data \"") + kLegacyPath + "\", line ";
  EXPECT_EQ(reader.GetSkipped(),
            (std::vector<std::string>{
                file + "8: \"spec\" stands where the \"ext\" row belongs (line 13); the entry is skipped.",
                file + "20: \"x\" is not a number (line 21); the entry is skipped."}));
}

TEST_F(QXOpt2QXTest, AFileIsReadFromDiskAndOnlyAFileThatIsThere) {
  corvant::testing::TempDir dir;
  const std::string path = (dir / "filter.opt").string();
  // Mixed line ends: the section lines end in "\r\n", which the scanner strips, while Spec's rows
  // end in "\n".
  std::ofstream(path, std::ios::binary) << "@specs\r\n"
                                        << Spec("tran1", "0", "0") << "@params\r\nparam R1 1\r\nval 1 2 0 3 0\r\n";
  // No options pointer, so any controls would go nowhere; this file has none.
  CQXOpt2QX reader(path.c_str(), nullptr, nullptr);
  ASSERT_TRUE(reader.ReadFile());
  // isint 0 makes Spec's entry a curve fit, and its "ref.txt" has no folder.
  ASSERT_EQ(reader.GetCurveFitSpecs().size(), 1u);
  EXPECT_EQ(reader.GetCurveFitSpecs()[0].GetReferenceFile(), (dir / "ref.txt").string())
      << "a reference file without a folder lies beside the legacy file";
  EXPECT_EQ(reader.GetParams().size(), 1u);

  // A missing file and the temporary folder itself: is_regular_file fails for both before any
  // stream opens.
  for (const std::string& missing : {(dir / "none.opt").string(), dir.Path().string()}) {
    SCOPED_TRACE(missing);
    CQXOpt2QX absent(missing.c_str(), nullptr, &m_options);
    EXPECT_FALSE(absent.ReadFile());
    EXPECT_TRUE(absent.GetSkipped().empty()) << "a file that cannot be read has no entries to skip";
    // A read that fails before opening leaves the options as SetUp set them.
    EXPECT_EQ(Describe(absent, m_options), std::vector<std::string>{kOptions});
  }
}

}  // namespace
