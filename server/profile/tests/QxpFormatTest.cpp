/*
 * Tests the profile text format from both ends. FormatProfile turns a ProfileContents into text,
 * writing its design path relative to a given folder. ParseProfile reads that text back against a
 * folder and either fills the contents or returns false with a message in error. Most tests build
 * FullProfile, write it, read it and write it again, then compare the two texts rather than each
 * field. The refusal tests compare a filled profile's text before and after a failed parse, so the
 * contents are shown untouched; others pin the line layout, value markers, nesting limit, fault
 * positions and the stop callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "server/profile/ProfileContents.h"
#include "server/profile/JsonFault.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

// A profile with something in every part of every section.
ProfileContents FullProfile() {
  ProfileContents p;
  // An absolute path: the tests write it against "/work/filter", and the read-back check expects
  // the same absolute path once it is resolved against that folder again.
  p.designPath = "/work/filter/filter.cir";
  p.simulationProfiles = {"tran", "ac"};

  auto& opt = p.optimizer;
  opt.engine = 2;
  opt.curveFitErrorMode = 3;
  opt.dataCollection = {1, true};
  auto& lsq = opt.engines.Add(std::make_unique<COptEngineData>("Lsq"));
  lsq.addOption("delta", "1e-3");
  auto& discrete = opt.engines.Add(std::make_unique<COptEngineData>("Discrete"));
  CDiscreteTable table("E24");
  table.setDiscreteFile("/lib/e24.table");
  discrete.setDiscreteTables({&table});
  // Two runs: run 0 gets a plain specification and run 1 a curve fit, a parameter and an engine,
  // so the line-layout test can find each run whole on one line.
  opt.runs.resize(2);
  auto& spec = opt.runs[0].specifications.Add(std::make_unique<COptSpecification>());
  spec.setState(true);
  spec.setProfileName("tran");
  spec.setName("risetime(v(out))");
  spec.setSpecification("1u");
  spec.setSeverity(2);
  auto& fit = opt.runs[1].specifications.Add(std::make_unique<COptSpecification>());
  fit.setIsCurveFit(true);
  fit.setMdpFileName("ref.csv");
  opt.runs[1].parameters.Add(std::make_unique<COptParameter>()).setRefDes("R1");
  opt.runs[1].engine = 2;
  auto& errors = opt.errors.Add(std::make_unique<COptErrors>());
  errors.setName("risetime(v(out))");
  errors.setErrors({0.5, 0.25});
  opt.engineState = {{"iteration", 4}};

  auto& sens = p.sensitivity;
  sens.settings.setSensVar("1");
  sens.specifications.Add(std::make_unique<CSensSpecification>()).setNominal("2.5");
  sens.parameters.Add(std::make_unique<CSensParameter>()).setParamName("r");
  SensitivityResult& result = sens.results.Add();
  result.profileName = "ac";
  result.name = "bandwidth";
  result.parameters.Add(std::make_unique<CSensParameter>()).setRelSens("-1");
  sens.invalidSpecifications.Add(std::make_unique<CSensSpecification>()).setNotes("no such profile");

  auto& mc = p.monteCarlo;
  mc.settings.setNumOfRuns("100");
  auto& measure = mc.specifications.Add(std::make_unique<CMonteSpecification>());
  // FLT_MIN and DBL_MAX are the values written as "no value" and "failed" (see the markers test).
  // NaN, both infinities, negative zero and 1e-300 check that every other double survives the text
  // exactly, sign of zero included.
  measure.setResults({1.0, FLT_MIN, DBL_MAX, NAN, INFINITY, -INFINITY, -0.0, 1e-300});
  measure.set3Sigma("99.7");

  p.smoke.settings.setSmokeSetting("DerateType", "2");
  p.smoke.settings.setSmokeSetting("CustomFile0", "/d/my.drt");
  auto& stress = p.smoke.results.Add(std::make_unique<CSmokeResultsData>());
  stress.setKeyword("PDM");
  stress.setMaxOpMask(7);
  stress.setPeak(0.25, 0.1, 40);

  auto& pp = p.parametricPlot;
  pp.settings.setSweepFilePath("/work/filter/CurrentPlot.tbl");
  pp.parameters.Add(std::make_unique<CPplotParameter>()).setPoints("1,10,1");
  pp.specifications.Add(std::make_unique<CPplotSpecification>()).setIsMeasurement(false);
  pp.plotInfo.setValue("Plot 1", "r1::r", "X-Axis");
  pp.plotInfo.setBasePPlotConstPos("Plot 1", "c1::c", 2);
  pp.runValues.push_back({"r1::r", {1, 2, 3}});
  // The run values hold the same two markers, so they are also written as texts here and must read
  // back as FLT_MIN and DBL_MAX.
  pp.runValues.push_back({"ac::Gain(V(out))", {4, DBL_MAX, FLT_MIN}});

  // kLandscape reads back as orientation 2, and the right margin of 0 must be kept rather than
  // taken as unset (the page test expects {2, 250, 750, 0, 1000}).
  p.pageSetup.setOrientation(CPageSetupData::kLandscape);
  p.pageSetup.setLeftMargin(250);
  p.pageSetup.setTopMargin(750);
  p.pageSetup.setRightMargin(0);
  p.pageSetup.setBottomMargin(1000);

  p.dataFiles.Set("tran/mc.dat", "00112233445566778899aabbccddeeff");
  // "%2ehidden" is the escaped folder of ".hidden"; a key whose folder starts with a plain dot is
  // refused.
  p.dataFiles.Set("%2ehidden/opt.dat", "ffeeddccbbaa99887766554433221100");
  return p;
}

TEST(QxpFormat, AProfileWrittenAndReadBackIsTheSameProfile) {
  ProfileContents original = FullProfile();
  // The second argument is the folder the design path is written relative to, and ParseProfile
  // resolves it against the folder it is given.
  std::string written = FormatProfile(original, "/work/filter");
  ProfileContents read;
  std::string error;
  ASSERT_TRUE(ParseProfile(written, "/work/filter", read, error)) << error;
  // Formatting what was read must give the identical text, so any field lost or changed on the way
  // shows up as a text difference.
  EXPECT_EQ(FormatProfile(read, "/work/filter"), written);
  EXPECT_EQ(read.designPath, "/work/filter/filter.cir");

  std::vector<double> results;
  read.monteCarlo.specifications[0].getResults(results);
  ASSERT_EQ(results.size(), 8u);
  EXPECT_EQ(results[1], FLT_MIN) << "the failed-run markers survive exactly";
  EXPECT_EQ(results[2], DBL_MAX);
  EXPECT_TRUE(std::isnan(results[3]));
  EXPECT_EQ(results[4], INFINITY);
  EXPECT_EQ(results[5], -INFINITY);
  EXPECT_TRUE(std::signbit(results[6]));
  EXPECT_EQ(results[7], 1e-300);
  std::string unset;
  // FullProfile never sets this nominal; a nonzero return from the getter is what this test takes
  // as "unset", and it must hold after a round trip.
  EXPECT_NE(read.optimizer.runs[0].specifications[0].nominal(unset), 0) << "an unset text stays unset";
}

// A profile keeps the page set for it; one whose page was never set, as
// every profile written before profiles kept their page, has no such member
// and is written without one.
TEST(QxpFormat, APageIsWrittenOnlyWhenTheProfileKeepsOne) {
  ProfileContents kept = FullProfile();
  ProfileContents read;
  std::string error;
  ASSERT_TRUE(ParseProfile(FormatProfile(kept, "/work/filter"), "/work/filter", read, error)) << error;
  int values[5] = {};
  read.pageSetup.orientation(values[0]);
  read.pageSetup.leftMargin(values[1]);
  read.pageSetup.topMargin(values[2]);
  read.pageSetup.rightMargin(values[3]);
  read.pageSetup.bottomMargin(values[4]);
  EXPECT_EQ(std::vector<int>(values, values + 5), (std::vector<int>{2, 250, 750, 0, 1000}));

  ProfileContents none = FullProfile();
  // A default CPageSetupData is the unset page. Writing it must leave out the key entirely, and
  // reading that text must give an unset page again.
  none.pageSetup = CPageSetupData();
  const std::string written = FormatProfile(none, "/work/filter");
  EXPECT_EQ(written.find("pageSetup"), std::string::npos) << written;
  ASSERT_TRUE(ParseProfile(written, "/work/filter", read, error)) << error;
  EXPECT_TRUE(read.pageSetup.IsUnset());
}

// A long run history keeps the file near the size of what it holds: each run
// stands whole on a line of its own, and each error curve's values on one.
TEST(QxpFormat, EachRunOfTheHistoryAndEachCurveStandsOnALineOfItsOwn) {
  ProfileContents original = FullProfile();
  const std::string written = FormatProfile(original, "/work/filter");
  std::vector<std::string> lines;
  // Cuts the text at each newline. Because the text ends with a newline (checked below), the last
  // find lands on the final byte and start then reaches size(), so no empty trailing line is
  // added.
  for (std::size_t start = 0, end = 0; start < written.size(); start = end + 1) {
    end = written.find('\n', start);
    lines.push_back(written.substr(start, end - start));
  }
  // How many lines hold every one of the texts.
  const auto linesWith = [&](std::initializer_list<std::string> texts) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return std::all_of(texts.begin(), texts.end(),
                         [&](const std::string& text) { return line.find(text) != std::string::npos; });
    });
  };
  // Compact runs have no space after the colon ("severity":2), unlike section members; the opening
  // "specifications":[{ and the name on the same line show that the run is not broken up.
  EXPECT_EQ(linesWith({"\"specifications\":[{", "\"risetime(v(out))\"", "\"severity\":2"}), 1) << written;
  EXPECT_EQ(linesWith({"\"mdpFileName\":\"ref.csv\"", "\"refDes\":\"R1\"", "\"engine\":2"}), 1)
      << "the second run whole on its line";
  EXPECT_EQ(linesWith({"\"errors\":[0.5,0.25]"}), 1) << "a curve's values on one line";
  // Section members use ": " and sit four spaces in: curveFitErrorMode is a member of the
  // optimizer section, one level below the document.
  EXPECT_EQ(linesWith({"    \"curveFitErrorMode\": 3,"}), 1) << "a section's members one per line, indented by level";
  EXPECT_EQ(written.back(), '\n');
  ProfileContents read;
  std::string error;
  ASSERT_TRUE(ParseProfile(written, "/work/filter", read, error)) << error;
  EXPECT_EQ(FormatProfile(read, "/work/filter"), written);
}

// Texts that JSON must escape, in other scripts or not UTF-8 at all, are
// written so that they read back as they were (a stray byte as U+FFFD).
TEST(QxpFormat, EveryTextReadsBackAsItWasWritten) {
  // Each pair is the text written and the text expected back. All but the last must come back byte
  // for byte: quotes, backslashes, control bytes and valid UTF-8 included.
  const std::pair<std::string, std::string> texts[] = {
      {"max(v(out))", "max(v(out))"},
      {"say \"hi\" \\ there", "say \"hi\" \\ there"},
      {"tab\tline\nend\x01", "tab\tline\nend\x01"},
      {"R\xc3\xa9sistance \xce\xa9", "R\xc3\xa9sistance \xce\xa9"},
      {"stray \xff byte", "stray \xef\xbf\xbd byte"},
  };
  for (const auto& [written, read] : texts) {
    SCOPED_TRACE(written);
    ProfileContents original;
    original.optimizer.runs.resize(2);
    // The same text goes into a compact run and into a section member, so both ways of writing a
    // text are checked.
    original.optimizer.runs[0].specifications.Add(std::make_unique<COptSpecification>()).setName(written.c_str());
    original.sensitivity.settings.setSensVar(written.c_str());
    ProfileContents back;
    std::string error;
    ASSERT_TRUE(ParseProfile(FormatProfile(original, "/p"), "/p", back, error)) << error;
    std::string name;
    back.optimizer.runs[0].specifications[0].name(name);
    EXPECT_EQ(name, read) << "in a run of the history, whole on its line";
    std::string variable;
    back.sensitivity.settings.sensVar(variable);
    EXPECT_EQ(variable, read) << "in a section's member";
  }
}

TEST(QxpFormat, TheDesignIsKeptRelativeToTheFileSoAMovedPairStillFindsIt) {
  ProfileContents profile;
  profile.designPath = "/work/filter/filter.cir";
  // Written from a subfolder of the design's folder, the path becomes "../filter.cir".
  std::string written = FormatProfile(profile, "/work/filter/filter-qxpFiles");
  EXPECT_NE(written.find("\"design\": \"../filter.cir\""), std::string::npos) << written;

  ProfileContents moved;
  std::string error;
  // Resolved against the moved folder: /home/u/filter/filter-qxpFiles plus ../filter.cir gives
  // /home/u/filter/filter.cir.
  ASSERT_TRUE(ParseProfile(written, "/home/u/filter/filter-qxpFiles", moved, error)) << error;
  EXPECT_EQ(moved.designPath, "/home/u/filter/filter.cir");

  // In JSON "sub\\amp.cir" is the text sub\amp.cir; the backslash is taken as a separator, giving
  // /p/sub/amp.cir.
  ASSERT_TRUE(ParseProfile(R"({"format":1,"design":"sub\\amp.cir"})", "/p", moved, error)) << error;
  EXPECT_EQ(moved.designPath, "/p/sub/amp.cir") << "a path written with backslashes is understood";
}

TEST(QxpFormat, KeysThisReleaseDoesNotKnowAreKeptAtEveryLevel) {
  // Unknown keys sit at the top level, in a section, in a run, in a run's specification, in a
  // Monte Carlo specification and in the page setup.
  const char* text = R"({
    "format": 1,
    "later": {"a": [1, 2]},
    "optimizer": {
      "laterSection": true,
      "runs": [{"laterRun": 1, "specifications": [{"name": "gain", "laterField": "x"}]}]
    },
    "monteCarlo": {"specifications": [{"name": "m", "laterStat": 3.5}]},
    "pageSetup": {"orientation": 1, "laterPaper": "A4"}
  })";
  ProfileContents read;
  std::string error;
  ASSERT_TRUE(ParseProfile(text, "/p", read, error)) << error;
  std::string written = FormatProfile(read, "/p");
  for (const char* kept :
       {"\"later\"", "\"laterSection\"", "\"laterRun\"", "\"laterField\"", "\"laterStat\"", "\"laterPaper\""}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept << " in\n" << written;
  }
  ProfileContents reread;
  ASSERT_TRUE(ParseProfile(written, "/p", reread, error)) << error;
  // A second round trip must give the same text, so the kept keys do not move or multiply on each
  // save.
  EXPECT_EQ(FormatProfile(reread, "/p"), written);
}

TEST(QxpFormat, DocumentsThatAreNoProfileOfThisFormatAreRefusedAndChangeNothing) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"", "the file is empty"},
      {" \n", "the file is empty"},
      {"{\"format\": 1,\n \"optimizer\": {\"engine\": 2", "the document ends at line 2, column 27 before it is complete"},
      {"{\"format\": 1,\n \"monteCarlo\": {\"specifications\": [{\"results\": [1, NaN]}]}}",
       "line 2, column 52: unexpected NaN"},
      {"{\"format\": 1,\n\n  \"optimizer\": {\"engine\": 1e400}}", "line 3, column 27: the number 1e400 is out of range"},
      {"{\"format\": 1 \"design\": \"a.cir\"}", "line 1, column 14: unexpected \"design\""},
      {"[1, 2]", "no JSON object"},
      {R"({"optimizer": {}})", "no valid \"format\""},
      {R"({"format": "1"})", "no valid \"format\""},
      {R"({"format": 0})", "no valid \"format\""},
      {R"({"format": 3})", "format 3, newer than format 2"},
      {R"({"format": 1, "optimizer": {"engine": "lsq"}})", "profile.optimizer.engine: expected a whole number"},
      {R"({"format": 1, "optimizer": {"runs": [{"specifications": [{"state": 1}]}]}})",
       "profile.optimizer.runs[0].specifications[0].state: expected true or false"},
      {R"({"format": 1, "monteCarlo": {"specifications": [{"results": [1, "x"]}]}})",
       "profile.monteCarlo.specifications[0].results: expected an array of numbers"},
      {R"({"format": 1, "smoke": {"settings": {"settings": {"DerateType": 1}}}})",
       "profile.smoke.settings.settings: expected an object of texts"},
      {R"({"format": 1, "simulationProfiles": ["tran", 3]})", "profile.simulationProfiles: expected an array of texts"},
      {R"({"format": 1, "simulationProfiles": ["response.sim", "step.sim", "response"]})",
       "profile.simulationProfiles: The simulation profiles response.sim and response are one simulation profile"},
      {R"({"format": 1, "design": 7})", "profile.design: expected a text"},
      {R"({"format": 1, "pageSetup": {"orientation": "landscape"}})",
       "profile.pageSetup.orientation: expected a whole number"},
      {R"({"format": 1, "optimizer": {"runs": [{"specifications": [{"severity": 3000000000}]}]}})",
       "severity: expected a whole number"},
      {R"({"format": 1, "monteCarlo": {"settings": {"numOfRuns": "2"}, "specifications": [{"results": [1, 2]},
        {"results": [1, 2, 3]}]}})",
       "profile.monteCarlo.specifications[1].results: 3 values, more than the 2 runs of the Monte Carlo analysis"},
      // A fault of a member's type comes second to what is wrong with the document as a whole.
      {R"({"optimizer": {"engine": "lsq"}, "format": 3})", "format 3, newer than format 2"},
      {R"({"format": 1, "optimizer": {"engine": "lsq"}, "design": 7})", "profile.design: expected a text"},
      {"{\"format\": 1, \"optimizer\": {\"engine\": \"lsq\"},\n \"smoke\": {\"x\": 1, \"x\": 2}}",
       "the member \"x\" is given twice"},
      {R"({"format": 1, "optimizer": {"engine": "lsq"}, "sensitivity": {"specifications": 3}})",
       "profile.optimizer.engine: expected a whole number"},
      {R"({"format": 2, "parametricPlot": {"parameters": [{"state": 0}, {"state": 7}]}})",
       "profile.parametricPlot.parameters[1].state: 7 is no state the plotter knows (0 off, 1 on)"},
      {R"({"format": 2, "parametricPlot": {"specifications": [{"state": 2}]}})",
       "profile.parametricPlot.specifications[0].state: 2 is no state the plotter knows"},
      {R"({"format": 1, "monteCarlo": {"settings": {"numOfRuns": "1"}, "engineState": {"runs": 2},
        "specifications": [{"results": [1, 2, 3]}]}})",
       "3 values, more than the 2 runs"},
      // The stamps of the data files the results name, by their places.
      {R"({"format": 2, "dataFiles": ["tran/mc.dat"]})", "profile.dataFiles: expected an object of texts"},
      {R"({"format": 2, "dataFiles": {"tran/mc.dat": 7}})", "profile.dataFiles: expected an object of texts"},
      {R"({"format": 2, "dataFiles": {"tran/notes.txt": "00112233445566778899aabbccddeeff"}})",
       "profile.dataFiles: \"tran/notes.txt\" is no data file's place"},
      {R"({"format": 2, "dataFiles": {"tran/opt.live.dat": "00112233445566778899aabbccddeeff"}})",
       "\"tran/opt.live.dat\" is no data file's place"},
      {R"({"format": 2, "dataFiles": {"../mc.dat": "00112233445566778899aabbccddeeff"}})",
       "\"../mc.dat\" is no data file's place"},
      {R"({"format": 2, "dataFiles": {".named/mc.dat": "00112233445566778899aabbccddeeff"}})",
       "\".named/mc.dat\" is no data file's place"},
      {R"({"format": 2, "dataFiles": {"mc.dat": "00112233445566778899aabbccddeeff"}})",
       "\"mc.dat\" is no data file's place"},
      {R"({"format": 2, "dataFiles": {"tran/mc.dat": "0011"}})",
       "profile.dataFiles.tran/mc.dat: \"0011\" is no data file's stamp (32 hexadecimal digits)"},
      {R"({"format": 2, "dataFiles": {"tran/mc.dat": "00112233445566778899AABBCCDDEEFF"}})",
       "is no data file's stamp"},
      // A place is the whole text of its key, a NUL in it too: never the
      // place its first part names, which it would take from another entry.
      {R"({"format": 2, "dataFiles": {"tran/mc.dat": "00112233445566778899aabbccddeeff",
        "tran/mc.dat\u0000x": "ffeeddccbbaa99887766554433221100"}})",
       "is no data file's place"},
  };
  // Every case starts from a full profile, so a refused parse that wrote even part of its document
  // would change the formatted text compared below.
  for (const Case& c : cases) {
    ProfileContents contents = FullProfile();
    std::string before = FormatProfile(contents, "/p");
    std::string error;
    EXPECT_FALSE(ParseProfile(c.text, "/p", contents, error)) << c.text;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(FormatProfile(contents, "/p"), before) << c.text;
  }
}

// The JSON library ends its input at a NUL byte: a profile with one after its
// document read as though the file ended there, and a save dropped the rest.
TEST(QxpFormat, ANulByteAfterTheDocumentIsRefusedWhereItStandsAsAnyOtherByteThereIs) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* fault;
  };
  const Case cases[] = {
      {"{\"format\": 2}\nx"s, "line 2, column 1: unexpected x"},
      {"{\"format\": 2}\n\0"s, "line 2, column 1: unexpected \\x00"},
      {"{\"format\": 2}\n  \0{\"design\": \"lost.cir\"}"s, "line 2, column 3: unexpected \\x00"},
      {"{\"format\": 2,\n \"design\": \"a.cir\"}\0\0\0"s, "line 2, column 20: unexpected \\x00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ProfileContents contents = FullProfile();
    const std::string before = FormatProfile(contents, "/p");
    std::string error;
    EXPECT_FALSE(ParseProfile(c.text, "/p", contents, error));
    EXPECT_EQ(error, c.fault);
    EXPECT_EQ(FormatProfile(contents, "/p"), before);
  }
}

TEST(QxpFormat, NestingDeeperThanTheLimitIsRefusedWhereItStartsAndBracketsInTextsDoNotCount) {
  // The document itself is the first level: the member holds the rest.
  const auto nested = [](std::size_t levels) {
    // The document object is one level and the member adds levels - 1 arrays, so nested(n) nests n
    // levels deep.
    return "{\"format\": 1,\n \"later\": " + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  ProfileContents read;
  std::string error;
  ASSERT_TRUE(ParseProfile(nested(kMaxJsonDepth), "/p", read, error)) << error;
  EXPECT_NE(FormatProfile(read, "/p").find("\"later\""), std::string::npos);
  // Both one level past the limit and 100000 levels must be refused at the same place, where the
  // limit is first passed.
  for (std::size_t levels : {kMaxJsonDepth + 1, std::size_t{100000}}) {
    SCOPED_TRACE(levels);
    EXPECT_FALSE(ParseProfile(nested(levels), "/p", read, error));
    EXPECT_EQ(error, "line 2, column " + std::to_string(11 + kMaxJsonDepth - 1) +
                         ": the document nests deeper than 64 levels");
  }
  // 200 '[' and an escaped quote inside the design text: brackets inside a string add no depth,
  // and \" does not end the string.
  const std::string brackets = "{\"format\": 1, \"design\": \"a" + std::string(200, '[') + "\\\"[.cir\"}";
  EXPECT_TRUE(ParseProfile(brackets, "/p", read, error)) << error;
}

// A run without a value is written as what it is, not as a number a reader
// would take for one; the numbers older profiles hold for it still read.
TEST(QxpFormat, RunsWithoutAValueAreWrittenAsSuchAndOldMarkersStillRead) {
  const std::string written = FormatProfile(FullProfile(), "/work/filter");
  // The markers are written as texts, and no number near DBL_MAX (e+308) or FLT_MIN (e-38)
  // appears; the written format is 2.
  EXPECT_NE(written.find("\"failed\""), std::string::npos) << written;
  EXPECT_NE(written.find("\"no value\""), std::string::npos) << written;
  EXPECT_EQ(written.find("e+308"), std::string::npos) << written;
  EXPECT_EQ(written.find("e-38"), std::string::npos) << written;
  EXPECT_NE(written.find("\"format\": 2"), std::string::npos);

  struct Case {
    const char* values;
    double expected;
  } cases[] = {
      {"1.7976931348623157e308", DBL_MAX}, {"1.1754943508222875e-38", FLT_MIN}, {"\"failed\"", DBL_MAX},
      {"\"no value\"", FLT_MIN},         {"2.5", 2.5},
  };
  for (const Case& c : cases) {
    for (const char* format : {"1", "2"}) {
      ProfileContents read;
      std::string error;
      const std::string text = std::string("{\"format\": ") + format +
                               ", \"parametricPlot\": {\"runValues\": [{\"fullName\": \"a::b\", \"values\": [" +
                               c.values + "]}]}}";
      ASSERT_TRUE(ParseProfile(text, "/p", read, error)) << text << "\n" << error;
      ASSERT_EQ(read.parametricPlot.runValues.size(), 1u);
      EXPECT_EQ(read.parametricPlot.runValues[0].values, std::vector<double>{c.expected}) << text;
    }
  }
  ProfileContents read;
  std::string error;
  // Only the two marker texts stand for numbers; any other text in a values array is refused.
  EXPECT_FALSE(ParseProfile(R"({"format": 2, "parametricPlot": {"runValues": [{"values": ["lost"]}]}})", "/p", read,
                            error));
  EXPECT_NE(error.find("expected an array of numbers"), std::string::npos) << error;
}

TEST(QxpFormat, StoredResultsOfAnEarlierLongerAnalysisStillRead) {
  // The settings ask for fewer runs now than the stored analysis made.
  ProfileContents read;
  std::string error;
  // Three stored results pass against engineState's 3 runs though the settings now ask for 1.
  // Compare the refusal cases, where 3 results against engineState's 2 runs fail.
  EXPECT_TRUE(ParseProfile(R"({"format": 1, "monteCarlo": {"settings": {"numOfRuns": "1"}, "engineState": {"runs": 3},
    "specifications": [{"results": [1, 2, 3]}]}})",
                           "/p", read, error))
      << error;
}

TEST(QxpFormat, AnEmptyRunHistoryStillHasTheNextRunsInputs) {
  ProfileContents read;
  std::string error;
  // An empty history still reads as one run, the inputs for the next run.
  ASSERT_TRUE(ParseProfile(R"({"format": 1, "optimizer": {"runs": []}})", "/p", read, error)) << error;
  EXPECT_EQ(read.optimizer.runs.size(), 1u);
}

}  // namespace
}  // namespace corvant::server

namespace corvant::server {
namespace {

// A parse asks its stop as it goes, whichever reader reads the text (the
// scanner, or the library for a text that starts with a byte order mark),
// and gives up at the first yes: refused as stopped, the contents as they
// were, the text not read again by the other reader.
TEST(QxpFormat, AParseGivesUpAtItsStopWhicheverReaderReadsTheText) {
  std::string values;
  // 40000 results, matched by numOfRuns below, make the parse long enough for the stop to be asked
  // more than once.
  for (int run = 0; run < 40'000; ++run) values += (run ? ", " : "") + std::to_string(run);
  // With and without the UTF-8 byte order mark, so both the scanner and the library reader are
  // checked.
  for (const char* start : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(*start ? "the library's" : "the scanner's");
    const std::string text = std::string(start) +
                             R"j({"format": 2, "monteCarlo": {"settings": {"numOfRuns": "40000"},)j" +
                             R"j( "specifications": [{"name": "max(v(out))", "results": [)j" + values + "]}]}}";
    int asked = 0;
    ProfileContents contents;
    contents.simulationProfiles = {"kept.sim"};
    std::string error;
    // The stop says yes on its first ask. It must be asked exactly once, and the parse must give
    // up without filling anything.
    EXPECT_FALSE(ParseProfile(text, "/p", contents, error, [&asked] { return ++asked > 0; }));
    EXPECT_EQ(error, "the read was stopped");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(contents.simulationProfiles, std::vector<std::string>{"kept.sim"});
    asked = 0;
    // This stop never says yes, so the same text parses, and the count shows it was asked along
    // the way.
    EXPECT_TRUE(ParseProfile(text, "/p", contents, error, [&asked] { return ++asked < 0; })) << error;
    EXPECT_GE(asked, 2) << "asked as the parse went on";
  }
}

}  // namespace
}  // namespace corvant::server
