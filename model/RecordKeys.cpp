/*
 * Defines the text constants of corvant::model::keys: field and section names, yes/no and on/off
 * words, one-character separators and comparison operators. Being namespace-scope std::string
 * objects, they are built at run time during static initialisation, not at compile time, so their
 * texts exist only once that has run.
 */
#include "model/RecordKeys.h"

// Defined in one translation unit, in the order of the header, so that they
// are built in that order before start-up and released in reverse at exit.
namespace corvant::model::keys {

// One-character separators: a tab, a double quote and the two parentheses.
const std::string kTab = "\t";
const std::string kQuote = "\"";
const std::string kOpenParenthesis = "(";
const std::string kCloseParenthesis = ")";
const std::string kBasePos = "BasePos";
const std::string kConstPos = "ConstPos";
const std::string kIsMeasurement = "IsMeasurement";
const std::string kSensitivity = "Sensitivity";
const std::string kOptimizer = "Optimizer";
const std::string kMonteCarlo = "MonteCarlo";
const std::string kSmoke = "Smoke";
const std::string kParametricPlot = "ParametricPlot";
const std::string kProfiles = "Profiles";
const std::string kName = "Name";
const std::string kProfile = "Profile";
const std::string kReferenceFile = "ReferenceFile";
const std::string kColumnName = "ColumnName";
const std::string kCurveFit = "CurveFit";
const std::string kState = "State";
const std::string kDynamic = "Dynamic";
// The on/off and yes/no words are upper case, so a case-sensitive comparison must use that
// spelling.
const std::string kOn = "ON";
const std::string kOff = "OFF";
const std::string kIsValid = "IsValid";
const std::string kIsGoal = "IsGoal";
const std::string kYes = "YES";
const std::string kNo = "NO";
const std::string kSeverity = "Severity";
const std::string kGraph = "Graph";
const std::string kNotes = "Notes";
const std::string kNom = "Nom";
const std::string kMax = "Max";
const std::string kMin = "Min";
const std::string kWeight = "Weight";
const std::string kSweepType = "SweepType";
const std::string kLinear = "Linear";
// Short forms "LogDec" and "LogOct", not the "LogarithmicDec" and "LogarithmicOct" names that
// SetSweepTypeFromName accepts.
const std::string kLogDec = "LogDec";
const std::string kLogOct = "LogOct";
const std::string kStep = "Step";
const std::string kValues = "Values";
const std::string kSweepMode = "SweepMode";
const std::string kSweepFile = "SweepFile";
const std::string kSortOrder = "SortOrder";
// A few names are upper case or hold a blank or underscore, unlike the CamelCase keys around them.
const std::string kPlotInformation = "PLOT INFORMATION";
const std::string kSortLocked = "SortLocked";
const std::string kSortIndex = "SortIndex";
const std::string kSweepStatus = "SweepStatus";
// Spelled like the parameter record's SweepVariable accessor.
const std::string kSweepVariable = "SweepVariable";
const std::string kIncrement = "Increment";
const std::string kPoints = "Points";
const std::string kRefDes = "RefDes";
const std::string kParam = "Param";
const std::string kUnknownParam = "???";
const std::string kTables = "Tables";
const std::string kDisTable = "DisTable";
const std::string kDisAlias = "DisAlias";
const std::string kDisType = "DisType";
// Spelled like the six result accessors of CQXSensitivityParams.
const std::string kRelSens = "RelSens";
const std::string kAbsSens = "AbsSens";
const std::string kRelSensLinearBar = "RelSensLinearBar";
const std::string kAbsSensLinearBar = "AbsSensLinearBar";
const std::string kRelSensLogBar = "RelSensLogBar";
const std::string kAbsSensLogBar = "AbsSensLogBar";
const std::string kSimDataSaveOptions = "SimDataSaveOptions";
const std::string kSimDataFilterNodeOptions = "SimDataFilterNodeOptions";
const std::string kRunInfo = "RUN_INFO";
const std::string kRunType = "RunType";
const std::string kLastRunTime = "LAST_RUN_TIME";
const std::string kParameters = "PARAMETERS";
const std::string kMeasurements = "MEASUREMENTS";
const std::string kCurveFitMeasurements = "CURVE_FIT_MEASUREMENTS";
const std::string kCurrent = "Current";
const std::string kSpec = "Spec";
const std::string kSpec2 = "Spec2";
// Holds the same text as kProfile, so the two compare equal.
const std::string kSpecProfile = "Profile";
const std::string kError = "Error";
const std::string kLocked = "Locked";
const std::string kEngine = "Engine";
// Each comparison operator is two characters; equality is doubled, not a single equals sign.
const std::string kEqual = "==";
const std::string kLessOrEqual = "<=";
const std::string kGreaterOrEqual = ">=";

}  // namespace corvant::model::keys
