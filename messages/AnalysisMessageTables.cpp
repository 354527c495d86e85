/*
 * Maps numeric analysis status codes to message texts held in six fixed tables, one per status
 * group. A code's group is its hundreds above 10000, and its index is its offset from the group's
 * first code: 10124 is group 1, index 23, the profile-loading text. Any code outside every table
 * resolves to the error group's "Invalid error code" text. For such a code, the common catalog's
 * text also becomes the last analysis message. GetAnalysisMessageText builds on the lookup, and
 * both paths set a table and an index.
 */
#include "messages/AnalysisMessages.h"

#include "messages/CatalogMessage.h"
#include "messages/CatalogPrefixes.h"

namespace {

// The texts are the engines' own, kept exactly as they report them, with
// their doubled and trailing blanks and their spelling.

// Group 1, StatusInfo: codes 10101 to 10137.
constexpr const char* kStatusInfoTexts[] = {
    "Starting corvant session",  // 10101
    "End of corvant session",  // 10102
    "-------------------- Starting %s --------------------",  // 10103
    "Analysis stopped",  // 10104
    "Analysis resumed",  // 10105
    "Analysis paused",  // 10106
    "Processing analysis specifications",  // 10107
    "Optimization complete",  // 10108
    "Optimization stopped. Progress is no longer being achieved.",  // 10109
    "Optimization stopped. Optimization Run limit has been reached",  // 10110
    "Sensitivity nominal run underway",  // 10111
    "Total runs: %ld",  // 10112
    "Nominal run completed",  // 10113
    "Sensitivity runs completed",  // 10114
    "Sensitivity bar lengths computed",  // 10115
    "Sensitivity minimum runs completed",  // 10116
    "Sensitivity maximum runs completed",  // 10117
    "-------------------- Sensitivity analysis completed --------------------",  // 10118
    "Analysis complete",  // 10119
    "Monte Carlo analysis completed.",  // 10120
    "Optimization runs completed",  // 10121
    "Cannot start the analysis.  An analysis is already running.",  // 10122
    "Analysis aborted",  // 10123
    "-- Loading simulation profile %s --",  // 10124
    "Monte Carlo Total Runs: %ld",  // 10125
    "Runs for simulation profile %s completed",  // 10126
    "Sensitivity runs underway.....",  // 10127
    "Worstcase runs underway.....",  // 10128
    "%s",  // 10129
    "Error of %s = %lg  {Min = %s, Max = %s}",  // 10130
    "Loading %s engine",  // 10131
    "Optimization aborted",  // 10132
    "Rounding off partameters to the nearest discrete table value",  // 10133
    "Specifications not met after rounding off partameter value(s)",  // 10134
    "Loading %s Curve-Fit gear",  // 10135
    "Number of parametric sweeps: %ld",  // 10136
    "Parametric sweep analysis completed.",  // 10137
};

// Group 2, StatusWarning: codes 10201 to 10217.
constexpr const char* kStatusWarningTexts[] = {
    "Failed to load specified optimization engine",  // 10201
    "Weight should not be zero",  // 10202
    "Incorrect Min & Max (Min > Max). These values have been interchanged.",  // 10203
    "Incorrect starting run number specified. Starting at run number 1",  // 10204
    "Empty Fields (%s)",  // 10205
    "Specification goal/constraint not achieved",  // 10206
    "%s",  // 10207
    "Design property file not found. Please recreate the netlist from your design entry tool.",  // 10208
    "Syntax error reading design property file. Please recreate the netlist from your design entry tool",  // 10209
    "Discrete table not specified",  // 10210
    "Could not find discrete value of some parameters (no table specified)",  // 10211
    "USEOLDGF=1 ignored for the Curve-Fit gear %s ",  // 10212
    "More than 250 reference points found in file \"%s\". Legacy Gear can't be used. Switching to the Gear \"%s\".",  // 10213
    "Could not find discrete table file (%s)",  // 10214
    "Could not read discrete table file (%s)",  // 10215
    "(%s) not in the Profile list",  // 10216
    "Evaluation failed for the trace/measurement %s. Simulation results will not be stored for this run.",  // 10217
};

// Group 3, StatusError: codes 10301 to 10362.
constexpr const char* kStatusErrorTexts[] = {
    "Initialization error. Missing profile interface.",  // 10301
    "Optimization settings not found.",  // 10302
    "Optimization settings do not contain any run data.",  // 10303
    "Error processing analysis specifications.",  // 10304
    "Simulation error",  // 10305
    "Goal evaluation error",  // 10306
    "Tevra name error",  // 10307
    "Failed to get parameters from controller",  // 10308
    "Failed to get specifications from controller",  // 10309
    "Failed to set parameters in the controller",  // 10310
    "Failed to set specifications in the controller",  // 10311
    "Error occurred while generating analysis parameter set",  // 10312
    "Invalid error code",  // 10313
    "Design property file not found. Please recreate the netlist from your design entry tool",  // 10314
    "Syntax error reading design property file. Please recreate the netlist from your design entry tool",  // 10315
    "Sensitivity settings missing in profile",  // 10316
    "Failed to get Sensitivity results",  // 10317
    "Failed to find specification with simulation profile %s and measurement expression %s",  // 10318
    "Failed to set run time in the controller",  // 10319
    "Failed to get run time from controller",  // 10320
    "Failed to get the invalid specs from controller",  // 10321
    "Monte Carlo settings missing in profile",  // 10322
    "Empty parameter list. Please specify parameters to be used in the analysis",  // 10323
    "Cannot proceed without measurement. Please specify valid measurements",  // 10324
    "Specification error: %s",  // 10325
    "Some of the measurements are invalid. Please correct them and restart the analysis",  // 10326
    "Parameter error: %s",  // 10327
    "Some of the parameters are invalid. Please correct them and restart the analysis",  // 10328
    "Specification error: %s",  // 10329
    "Invalid number of total runs. Number of runs must be greater than zero.",  // 10330
    "Simulation error: %s",  // 10331
    "Analysis aborted. All the parameters have zero tolerances",  // 10332
    "%s",  // 10333
    "Unable to load dat file - %s",  // 10334
    "The measurement %s, %s does not exist in the controller",  // 10335
    "Error writing data to file.  Check available disk space.",  // 10336
    "The current value of %s (%s) is out of specified range (min, max)",  // 10337
    "The min and max values of %s (%s) are incorrect (min > max)",  // 10338
    "Error reading Corvant profile.  File may be corrupt.",  // 10339
    "Specification %s (%s) is already defined",  // 10340
    "At least one specification type must be set to 'Goal'",  // 10341
    "Invalid curve-fit data in the file ",  // 10342
    "Error while reading curve-fit data from the file ",  // 10343
    "Negative sweep data in curve-fit file ",  // 10344
    "Sweep data not in ascending order ,in curve-fit file ",  // 10345
    "Transient profile expects sweep name to be 'Time' in curve-fit file ",  // 10346
    "AC profile expects sweep name to be 'Frequency' in curve-fit file ",  // 10347
    "Incorrect sweep name for the DC profile in curve-fit file ",  // 10348
    "Sweep data not in descending order ,in curve-fit file ",  // 10349
    "CSD file could not be created from the curve-fit file ",  // 10350
    "Reference Waveform \"%s\" in file \"%s\" is out of range of the expression \"%s\" ",  // 10351
    "Failed to evaluate expression \"%s\" for the profile \"%s\" ",  // 10352
    "Parametric Sweep settings missing in profile",  // 10353
    "Number of sweeps specified has crossed the upper limit",  // 10354
    "DC sweep variable \"%s\", used as a parameter.",  // 10355
    "Error opening Derate file. Please check if the path is valid.",  // 10356
    "Error creating the Derate file.",  // 10357
    "Failed to get settings from the controller",  // 10358
    "Failed to set settings in the controller",  // 10359
    "Error reading Derate file. File may be corrupt.",  // 10360
    "Ignoring the parameter \"%s\" as its value is defined as an expression.",  // 10361
    "Ignoring the parameter \"%s\" as its value is defined as a parameter and that parameter is not defined.",  // 10362
};

// Group 4, StatusInitError: codes 10401 to 10410.
constexpr const char* kStatusInitErrorTexts[] = {
    "Initialization error. Missing simulation interface.",  // 10401
    "Initialization error. Missing property map interface.",  // 10402
    "Initialization error. Missing optimization engine interface.",  // 10403
    "Internal error occurred while initializing the Modified-LSQ engine",  // 10404
    "Initialization error. Missing Monte Carlo engine interface.",  // 10405
    "Simulation engine initialization failure.",  // 10406
    "Expression evaluation initialization failure.",  // 10407
    "Mutex initialization failed",  // 10408
    "Tevra Scout did not initialize properly.",  // 10409
    "Initialization error. Missing Parametric Sweep engine interface.",  // 10410
};

// Group 5, StatusInputError: codes 10501 to 10526.
constexpr const char* kStatusInputErrorTexts[] = {
    "Simulation profile %s not found",  // 10501
    "Unable to load simulation profile %s",  // 10502
    "Unable to load design for simulation (%s)",  // 10503
    "Unable to get Expression Evaluator interface for data file %s",  // 10504
    "Unable to get simulation interface for profile %s",  // 10505
    "Simulation error while passing parameter (%s, %s) to the simulator.",  // 10506
    "Simulation error while running analysis on profile %s. Check the simulation output file for details.",  // 10507
    "Simulation error while unloading design with profile %s.",  // 10508
    "Simulation error while simulating profile %s. Check the simulation output file for details.",  // 10509
    "Failed to evaluate measurement '%s', using simulation data file '%s'",  // 10510
    "Missing parameter values [row %d]: component '%s', parameter '%s'",  // 10511
    "Invalid standard specification [row %d]:  measurement '%s',  profile '%s'",  // 10512
    "Invalid goal value specified for measurement '%s',  profile '%s'  [row %d]",  // 10513
    "Input error. You should have at least one enabled parameter and one enabled measurement.",  // 10514
    "Internal error occurred while saving run results history",  // 10515
    "Internal error occurred while passing measurement results to optimization engine",  // 10516
    "Could not find either component name  '%s'  or parameter name  '%s'",  // 10517
    "Internal Error: Illegal arguments passed to %s",  // 10518
    "Internal Error: Property file interface has not been initialized",  // 10519
    "Invalid specification [row %d]:  measurement '%s',  profile '%s'",  // 10520
    "Empty Fields (%s)",  // 10521
    " Component '%s',  Parameter '%s' :   \" %s \" ",  // 10522
    "Sensitivity run failed for '%s.%s = %s' for measurement '%s', using simulation data file '%s'",  // 10523
    "Worstcase run(s) failed for measurement '%s', using simulation data file '%s'",  // 10524
    "Can not find discrete value of any parameter. Please specify discrete table for parameters",  // 10525
    "Invalid curve-fit specification [row %d]:  trace expression '%s',  profile '%s'",  // 10526
};

// Group 6, StatusProgress: codes 10601 to 10611.
constexpr const char* kStatusProgressTexts[] = {
    "Optimization run %ld",  // 10601
    "Optimization trial run %ld",  // 10602
    "Optimization sensitivity run %ld",  // 10603
    "Optimization best fit run %ld",  // 10604
    "Optimization random run %ld",  // 10605
    "Sensitivity run: %ld of %ld completed",  // 10606
    "Minimum run: %ld of %ld completed",  // 10607
    "Maximum run: %ld of %ld completed",  // 10608
    "Monte Carlo run %ld completed",  // 10609
    "Optimization nominal run %ld",  // 10610
    "Parametric sweep run %ld",  // 10611
};

// Wraps one group's texts. The span keeps the array's length, so a code past the end of its table
// can be detected.
struct GroupTable {
  std::span<const char* const> texts;
};

// The order must follow the group numbering, StatusInfo first and StatusProgress last, because
// lookups index this array by group minus one.
constexpr GroupTable kGroups[] = {
    {kStatusInfoTexts},      {kStatusWarningTexts},    {kStatusErrorTexts},
    {kStatusInitErrorTexts}, {kStatusInputErrorTexts}, {kStatusProgressTexts},
};

// The code whose text stands in for any code without a text of its own; it sits at index 12 of the
// error table (10313 - 10301).
constexpr AnalysisStatusCode kInvalidCode = 10313;

// The first code of group g is 10000 + 100 * g + 1.
AnalysisStatusCode FirstCode(StatusGroup group) { return 10000u + 100u * static_cast<AnalysisStatusCode>(group) + 1u; }

StatusGroup GroupOf(AnalysisStatusCode code) {
  // Every code up to 10100, including 0 and all codes below 10000, gets group 0, which has no
  // table. This also keeps the unsigned subtraction below from wrapping.
  if (code <= 10100) return 0;
  // Above 10100 the group is the hundreds above 10000. So 10217 gives 2, and 10999 gives 9, a
  // group with no table that falls back.
  return static_cast<StatusGroup>((code - 10000) / 100);
}

}  // namespace

// Returns 0 when the code has a text of its own and 1 when it falls back to the invalid-code
// entry. Table, index and group are set on both paths.
int LookupAnalysisMessage(AnalysisStatusCode code, std::span<const char* const>& table, int& index,
                          StatusGroup& group) {
  group = GroupOf(code);
  // A group outside 1 to 6 goes straight to the fallback.
  if (group >= StatusInfo && group <= StatusProgress) {
    std::span<const char* const> texts = kGroups[group - 1].texts;
    AnalysisStatusCode first = FirstCode(group);
    // code >= first rejects the round codes such as 10200 and keeps the subtraction from wrapping.
    // The size check rejects codes past a table's end: 10138 gives 37, which is not below the 37
    // info texts.
    if (code >= first && code - first < texts.size()) {
      table = texts;
      index = static_cast<int>(code - first);
      return 0;
    }
  }
  // The fallback reports the error group whatever group the code seemed to belong to, so callers
  // see an unknown code as an error.
  group = StatusError;
  table = kGroups[StatusError - 1].texts;
  index = static_cast<int>(kInvalidCode - FirstCode(StatusError));
  std::string commonText;
  // The common catalog is asked for the code's text. Because SetLastAnalysisMessage ignores an
  // empty text, the last message changes only if the catalog returns something.
  GetCatalogMessageText(commonText, kCommonCatalog, code);
  SetLastAnalysisMessage(commonText);
  return 1;
}

void GetAnalysisMessageText(AnalysisStatusCode code, std::string& text, StatusGroup& group) {
  std::span<const char* const> table;
  int index = 0;
  // The return value is not needed here, since the fallback also leaves a valid table and index.
  LookupAnalysisMessage(code, table, index, group);
  // Copies the raw entry, format specifiers such as %s and %ld included; filling them is left to
  // the caller.
  text = table[static_cast<std::size_t>(index)];
}
