/*
 * Checks the analysis status table against every known code, the invalid-code fallback and its
 * effect on the last message, the log-writing functions and the small log helpers. Each status
 * code is 10000 plus 100 times its group plus a one-based position, and the tests use that rule to
 * predict the index a lookup reports. The MessageTest fixture supplies the interaction recorder
 * and UseCatalogs, and TempDir gives a test its own folder.
 */
#include "messages/AnalysisMessages.h"

#include "messages/tests/MessageTestSupport.h"

namespace corvant::messages::testing {
namespace {

using corvant::testing::ReadFile;
using corvant::testing::TempDir;

// Holds one expected entry: the code, its group and the text before any formatting, so
// placeholders such as %s stay in place. Groups 1 to 6 hold 37, 17, 62, 10, 26 and 11 entries, and
// code 10313 in group 3 holds "Invalid error code".
struct StatusRow {
  AnalysisStatusCode code;
  StatusGroup group;
  const char* text;
};

// Every status text, exactly as the engines report it.
constexpr StatusRow kStatusRows[] = {
    {10101, 1, "Starting corvant session"},
    {10102, 1, "End of corvant session"},
    {10103, 1, "-------------------- Starting %s --------------------"},
    {10104, 1, "Analysis stopped"},
    {10105, 1, "Analysis resumed"},
    {10106, 1, "Analysis paused"},
    {10107, 1, "Processing analysis specifications"},
    {10108, 1, "Optimization complete"},
    {10109, 1, "Optimization stopped. Progress is no longer being achieved."},
    {10110, 1, "Optimization stopped. Optimization Run limit has been reached"},
    {10111, 1, "Sensitivity nominal run underway"},
    {10112, 1, "Total runs: %ld"},
    {10113, 1, "Nominal run completed"},
    {10114, 1, "Sensitivity runs completed"},
    {10115, 1, "Sensitivity bar lengths computed"},
    {10116, 1, "Sensitivity minimum runs completed"},
    {10117, 1, "Sensitivity maximum runs completed"},
    {10118, 1, "-------------------- Sensitivity analysis completed --------------------"},
    {10119, 1, "Analysis complete"},
    {10120, 1, "Monte Carlo analysis completed."},
    {10121, 1, "Optimization runs completed"},
    {10122, 1, "Cannot start the analysis.  An analysis is already running."},
    {10123, 1, "Analysis aborted"},
    {10124, 1, "-- Loading simulation profile %s --"},
    {10125, 1, "Monte Carlo Total Runs: %ld"},
    {10126, 1, "Runs for simulation profile %s completed"},
    {10127, 1, "Sensitivity runs underway....."},
    {10128, 1, "Worstcase runs underway....."},
    {10129, 1, "%s"},
    {10130, 1, "Error of %s = %lg  {Min = %s, Max = %s}"},
    {10131, 1, "Loading %s engine"},
    {10132, 1, "Optimization aborted"},
    {10133, 1, "Rounding off partameters to the nearest discrete table value"},
    {10134, 1, "Specifications not met after rounding off partameter value(s)"},
    {10135, 1, "Loading %s Curve-Fit gear"},
    {10136, 1, "Number of parametric sweeps: %ld"},
    {10137, 1, "Parametric sweep analysis completed."},
    {10201, 2, "Failed to load specified optimization engine"},
    {10202, 2, "Weight should not be zero"},
    {10203, 2, "Incorrect Min & Max (Min > Max). These values have been interchanged."},
    {10204, 2, "Incorrect starting run number specified. Starting at run number 1"},
    {10205, 2, "Empty Fields (%s)"},
    {10206, 2, "Specification goal/constraint not achieved"},
    {10207, 2, "%s"},
    {10208, 2, "Design property file not found. Please recreate the netlist from your design entry tool."},
    {10209, 2, "Syntax error reading design property file. Please recreate the netlist from your design entry tool"},
    {10210, 2, "Discrete table not specified"},
    {10211, 2, "Could not find discrete value of some parameters (no table specified)"},
    {10212, 2, "USEOLDGF=1 ignored for the Curve-Fit gear %s "},
    {10213, 2, "More than 250 reference points found in file \"%s\". Legacy Gear can't be used. Switching to the Gear \"%s\"."},
    {10214, 2, "Could not find discrete table file (%s)"},
    {10215, 2, "Could not read discrete table file (%s)"},
    {10216, 2, "(%s) not in the Profile list"},
    {10217, 2, "Evaluation failed for the trace/measurement %s. Simulation results will not be stored for this run."},
    {10301, 3, "Initialization error. Missing profile interface."},
    {10302, 3, "Optimization settings not found."},
    {10303, 3, "Optimization settings do not contain any run data."},
    {10304, 3, "Error processing analysis specifications."},
    {10305, 3, "Simulation error"},
    {10306, 3, "Goal evaluation error"},
    {10307, 3, "Tevra name error"},
    {10308, 3, "Failed to get parameters from controller"},
    {10309, 3, "Failed to get specifications from controller"},
    {10310, 3, "Failed to set parameters in the controller"},
    {10311, 3, "Failed to set specifications in the controller"},
    {10312, 3, "Error occurred while generating analysis parameter set"},
    {10313, 3, "Invalid error code"},
    {10314, 3, "Design property file not found. Please recreate the netlist from your design entry tool"},
    {10315, 3, "Syntax error reading design property file. Please recreate the netlist from your design entry tool"},
    {10316, 3, "Sensitivity settings missing in profile"},
    {10317, 3, "Failed to get Sensitivity results"},
    {10318, 3, "Failed to find specification with simulation profile %s and measurement expression %s"},
    {10319, 3, "Failed to set run time in the controller"},
    {10320, 3, "Failed to get run time from controller"},
    {10321, 3, "Failed to get the invalid specs from controller"},
    {10322, 3, "Monte Carlo settings missing in profile"},
    {10323, 3, "Empty parameter list. Please specify parameters to be used in the analysis"},
    {10324, 3, "Cannot proceed without measurement. Please specify valid measurements"},
    {10325, 3, "Specification error: %s"},
    {10326, 3, "Some of the measurements are invalid. Please correct them and restart the analysis"},
    {10327, 3, "Parameter error: %s"},
    {10328, 3, "Some of the parameters are invalid. Please correct them and restart the analysis"},
    {10329, 3, "Specification error: %s"},
    {10330, 3, "Invalid number of total runs. Number of runs must be greater than zero."},
    {10331, 3, "Simulation error: %s"},
    {10332, 3, "Analysis aborted. All the parameters have zero tolerances"},
    {10333, 3, "%s"},
    {10334, 3, "Unable to load dat file - %s"},
    {10335, 3, "The measurement %s, %s does not exist in the controller"},
    {10336, 3, "Error writing data to file.  Check available disk space."},
    {10337, 3, "The current value of %s (%s) is out of specified range (min, max)"},
    {10338, 3, "The min and max values of %s (%s) are incorrect (min > max)"},
    {10339, 3, "Error reading Corvant profile.  File may be corrupt."},
    {10340, 3, "Specification %s (%s) is already defined"},
    {10341, 3, "At least one specification type must be set to 'Goal'"},
    {10342, 3, "Invalid curve-fit data in the file "},
    {10343, 3, "Error while reading curve-fit data from the file "},
    {10344, 3, "Negative sweep data in curve-fit file "},
    {10345, 3, "Sweep data not in ascending order ,in curve-fit file "},
    {10346, 3, "Transient profile expects sweep name to be 'Time' in curve-fit file "},
    {10347, 3, "AC profile expects sweep name to be 'Frequency' in curve-fit file "},
    {10348, 3, "Incorrect sweep name for the DC profile in curve-fit file "},
    {10349, 3, "Sweep data not in descending order ,in curve-fit file "},
    {10350, 3, "CSD file could not be created from the curve-fit file "},
    {10351, 3, "Reference Waveform \"%s\" in file \"%s\" is out of range of the expression \"%s\" "},
    {10352, 3, "Failed to evaluate expression \"%s\" for the profile \"%s\" "},
    {10353, 3, "Parametric Sweep settings missing in profile"},
    {10354, 3, "Number of sweeps specified has crossed the upper limit"},
    {10355, 3, "DC sweep variable \"%s\", used as a parameter."},
    {10356, 3, "Error opening Derate file. Please check if the path is valid."},
    {10357, 3, "Error creating the Derate file."},
    {10358, 3, "Failed to get settings from the controller"},
    {10359, 3, "Failed to set settings in the controller"},
    {10360, 3, "Error reading Derate file. File may be corrupt."},
    {10361, 3, "Ignoring the parameter \"%s\" as its value is defined as an expression."},
    {10362, 3, "Ignoring the parameter \"%s\" as its value is defined as a parameter and that parameter is not defined."},
    {10401, 4, "Initialization error. Missing simulation interface."},
    {10402, 4, "Initialization error. Missing property map interface."},
    {10403, 4, "Initialization error. Missing optimization engine interface."},
    {10404, 4, "Internal error occurred while initializing the Modified-LSQ engine"},
    {10405, 4, "Initialization error. Missing Monte Carlo engine interface."},
    {10406, 4, "Simulation engine initialization failure."},
    {10407, 4, "Expression evaluation initialization failure."},
    {10408, 4, "Mutex initialization failed"},
    {10409, 4, "Tevra Scout did not initialize properly."},
    {10410, 4, "Initialization error. Missing Parametric Sweep engine interface."},
    {10501, 5, "Simulation profile %s not found"},
    {10502, 5, "Unable to load simulation profile %s"},
    {10503, 5, "Unable to load design for simulation (%s)"},
    {10504, 5, "Unable to get Expression Evaluator interface for data file %s"},
    {10505, 5, "Unable to get simulation interface for profile %s"},
    {10506, 5, "Simulation error while passing parameter (%s, %s) to the simulator."},
    {10507, 5, "Simulation error while running analysis on profile %s. Check the simulation output file for details."},
    {10508, 5, "Simulation error while unloading design with profile %s."},
    {10509, 5, "Simulation error while simulating profile %s. Check the simulation output file for details."},
    {10510, 5, "Failed to evaluate measurement '%s', using simulation data file '%s'"},
    {10511, 5, "Missing parameter values [row %d]: component '%s', parameter '%s'"},
    {10512, 5, "Invalid standard specification [row %d]:  measurement '%s',  profile '%s'"},
    {10513, 5, "Invalid goal value specified for measurement '%s',  profile '%s'  [row %d]"},
    {10514, 5, "Input error. You should have at least one enabled parameter and one enabled measurement."},
    {10515, 5, "Internal error occurred while saving run results history"},
    {10516, 5, "Internal error occurred while passing measurement results to optimization engine"},
    {10517, 5, "Could not find either component name  '%s'  or parameter name  '%s'"},
    {10518, 5, "Internal Error: Illegal arguments passed to %s"},
    {10519, 5, "Internal Error: Property file interface has not been initialized"},
    {10520, 5, "Invalid specification [row %d]:  measurement '%s',  profile '%s'"},
    {10521, 5, "Empty Fields (%s)"},
    {10522, 5, " Component '%s',  Parameter '%s' :   \" %s \" "},
    {10523, 5, "Sensitivity run failed for '%s.%s = %s' for measurement '%s', using simulation data file '%s'"},
    {10524, 5, "Worstcase run(s) failed for measurement '%s', using simulation data file '%s'"},
    {10525, 5, "Can not find discrete value of any parameter. Please specify discrete table for parameters"},
    {10526, 5, "Invalid curve-fit specification [row %d]:  trace expression '%s',  profile '%s'"},
    {10601, 6, "Optimization run %ld"},
    {10602, 6, "Optimization trial run %ld"},
    {10603, 6, "Optimization sensitivity run %ld"},
    {10604, 6, "Optimization best fit run %ld"},
    {10605, 6, "Optimization random run %ld"},
    {10606, 6, "Sensitivity run: %ld of %ld completed"},
    {10607, 6, "Minimum run: %ld of %ld completed"},
    {10608, 6, "Maximum run: %ld of %ld completed"},
    {10609, 6, "Monte Carlo run %ld completed"},
    {10610, 6, "Optimization nominal run %ld"},
    {10611, 6, "Parametric sweep run %ld"},
};

// The fixture adds nothing to MessageTest; it only gives these tests their own name.
class AnalysisMessagesTest : public MessageTest {};

// Every row must come back from both lookups with its own group and text, byte for byte.
TEST_F(AnalysisMessagesTest, EveryCodeHasItsGroupAndExactText) {
  for (const StatusRow& row : kStatusRows) {
    std::string text;
    StatusGroup group = 0;
    // Both lookups run for each row. GetAnalysisMessageText returns the text and group through its
    // outputs, and LookupAnalysisMessage reports the table slot and returns 0 for a known code.
    GetAnalysisMessageText(row.code, text, group);
    EXPECT_EQ(group, row.group) << row.code;
    EXPECT_EQ(text, row.text) << row.code;
    std::span<const char* const> table;
    int index = -1;
    EXPECT_EQ(LookupAnalysisMessage(row.code, table, index, group), 0) << row.code;
    // The index is the one-based position less one: 10611 in group 6 gives 10611 - 10000 - 600 - 1
    // = 10.
    EXPECT_EQ(index, static_cast<int>(row.code - 10000 - 100 * row.group - 1));
  }
}

// Codes without a table entry must all get the same fallback text and group, without a message
// box.
TEST_F(AnalysisMessagesTest, CodesWithoutATextAreInvalidErrors) {
  // Seeding the last message lets the test see that invalid codes do not overwrite it when the
  // common catalog lacks their text.
  SetLastAnalysisMessage("earlier message");
  // The codes sit just outside each group. 10100 is position zero, and 10138 and 10218 are one
  // past groups 1 and 2. 10363, 10411, 10527 and 10612 are one past groups 3 to 6, and 10700 and
  // 10701 fall in a group with no table. 4294967295 is the largest 32-bit unsigned value. The last
  // code splits as group 65537, position 5; since 65537 is 1 modulo 65536, a group narrowed to 16
  // bits would match 10105 instead.
  for (AnalysisStatusCode code : {0u, 10100u, 10138u, 10200u, 10218u, 10363u, 10411u, 10527u, 10612u, 10700u,
                                  10701u, 4294967295u, 10000u + 100u * 65537u + 5u}) {
    std::string text;
    StatusGroup group = 0;
    GetAnalysisMessageText(code, text, group);
    // Every invalid code falls back to group StatusError with the text of code 10313.
    EXPECT_EQ(group, StatusError) << code;
    EXPECT_EQ(text, "Invalid error code") << code;
    std::span<const char* const> table;
    int index = -1;
    EXPECT_EQ(LookupAnalysisMessage(code, table, index, group), 1) << code;
    // Index 12 is 10313 - 10000 - 300 - 1, the "Invalid error code" slot of group 3, and for these
    // codes the lookup returns 1 instead of 0.
    EXPECT_EQ(index, 12);
  }
  std::string last;
  GetLastAnalysisMessage(last);
  EXPECT_EQ(last, "earlier message") << "the common catalog has no text for these codes";
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

// When the invalid-code path does find a catalog text, that text becomes the last message.
TEST_F(AnalysisMessagesTest, AnInvalidCodeLeavesItsCommonCatalogTextAsTheLastMessage) {
  TempDir catalogs;
  // A one-message catalog file gives code 10700 a text, so the invalid-code path finds something
  // to store.
  catalogs.WriteFile("zkXMRGeneral.xml",
                     "<catalog prefix=\"ZKGENRL\"><message number=\"10700\" type=\"error\">"
                     "<text>Engine status 10700.</text></message></catalog>");
  // UseCatalogs takes the temporary folder as the catalog location for this test.
  UseCatalogs(catalogs.Path());
  std::string text;
  StatusGroup group = 0;
  GetAnalysisMessageText(10700, text, group);
  std::string last;
  GetLastAnalysisMessage(last);
  // The stored text is the message in its full form: type, prefix and number in the heading, then
  // two spaces and the text.
  EXPECT_EQ(last, "ERROR(ZKGENRL-10700):  Engine status 10700.");
  GetAnalysisMessageText(10101, text, group);
  GetLastAnalysisMessage(last);
  EXPECT_EQ(last, "ERROR(ZKGENRL-10700):  Engine status 10700.") << "a plain lookup stores nothing";
}

// The three log functions share one rule: with a closed stream they write to the path, and with an
// open one they write to the stream.
TEST_F(AnalysisMessagesTest, LogFunctionsAppendLinesAndKeepTheLastText) {
  TempDir dir;
  std::string path = (dir / "opt.log").string();
  // With a default-constructed, closed stream each call writes to the path, and the caller's
  // stream is still closed afterwards.
  std::ofstream closed;
  // The status is logged as the raw table text, so %ld is written as it stands.
  LogAnalysisStatus(10611, closed, path);
  LogAnalysisLine("second line", closed, path);
  // A null text writes no line at all, as the file contents below show.
  LogAnalysisText(nullptr, closed, path);
  EXPECT_FALSE(closed.is_open());
  std::ofstream open(path, std::ios::app);
  // With an open stream the path argument is not used; the line goes to the stream, which stays
  // open.
  LogAnalysisText("third", open, "ignored");
  EXPECT_TRUE(open.is_open());
  open.close();
  // Each call appends one line ending in a newline, in call order, whichever way the file was
  // reached.
  EXPECT_EQ(ReadFile(path), "Parametric sweep run %ld\nsecond line\nthird\n");
  std::string last;
  GetLastAnalysisMessage(last);
  // The last message follows the last text that was logged.
  EXPECT_EQ(last, "third");

  // An empty text does not replace the last message, while a non-empty one does.
  SetLastAnalysisMessage("");
  GetLastAnalysisMessage(last);
  EXPECT_EQ(last, "third");
  SetLastAnalysisMessage("fourth");
  GetLastAnalysisMessage(last);
  EXPECT_EQ(last, "fourth");

  std::ofstream nowhere;
  // A path in a folder that does not exist writes nothing and leaves the stream closed, and the
  // call does not throw.
  LogAnalysisLine("lost", nowhere, (dir / "no" / "folder.log").string());
  EXPECT_FALSE(nowhere.is_open());
}

// Covers the indentation, backslash-escaping and log-level helpers, including their out-of-range
// inputs.
TEST(AnalysisLogHelpersTest, IndentEscapeAndLevelNames) {
  EXPECT_EQ(IndentText(0), "");
  EXPECT_EQ(IndentText(3), "   ");
  // Negative counts give an empty string rather than failing.
  EXPECT_EQ(IndentText(-2), "");
  EXPECT_EQ(IndentText(5000).size(), 5000u) << "no fixed limit";

  // Each backslash is doubled: the source literal holds one backslash per separator, and the
  // escaped result holds two.
  EXPECT_EQ(EscapeBackslashes("C:\\tools\\bin"), "C:\\\\tools\\\\bin");
  EXPECT_EQ(EscapeBackslashes(nullptr), "");
  // The scratch helper returns one shared string object, at the same address on every call.
  EXPECT_EQ(&GetLogScratchText(), &GetLogScratchText());
  std::string many(3000, '\\');
  // 3000 backslashes become 6000, so the escaped output has no fixed limit either.
  EXPECT_EQ(EscapeBackslashes(many.c_str()), std::string(6000, '\\'));

  // Parsing is exact and case-sensitive. level_0, level_2 and level_3 map to their numbers, and
  // any other text, including upper case or level_4, gives 1.
  EXPECT_EQ(ParseLogLevel("level_0"), 0);
  EXPECT_EQ(ParseLogLevel("level_2"), 2);
  EXPECT_EQ(ParseLogLevel("level_3"), 3);
  EXPECT_EQ(ParseLogLevel("LEVEL_3"), 1);
  EXPECT_EQ(ParseLogLevel("level_4"), 1);
  // Names fall back the other way: 4 and -1 give "level_0", while unknown text parses to 1.
  EXPECT_EQ(LogLevelName(1), "level_1");
  EXPECT_EQ(LogLevelName(3), "level_3");
  EXPECT_EQ(LogLevelName(0), "level_0");
  EXPECT_EQ(LogLevelName(4), "level_0");
  EXPECT_EQ(LogLevelName(-1), "level_0");
}

}  // namespace
}  // namespace corvant::messages::testing
