#pragma once
// The analysis status codes the server itself returns and reports. Every int
// result of a server or controller call is 0 for success or one of the
// program's analysis status codes; the group of a code, (code - 10000) / 100,
// is its severity: 1 information, 2 warning, 3 error, 4 initialisation
// error, 5 input error, 6 progress.

namespace corvant::server::status {

// The severities of the texts the engines send with their text callbacks.
constexpr int kInformation = 1;
constexpr int kWarning = 2;
constexpr int kError = 3;

constexpr int kOk = 0;
constexpr int kStarting = 10103;          // "-------------------- Starting %s --------------------"
constexpr int kStopped = 10104;           // "Analysis stopped"
constexpr int kResumed = 10105;           // "Analysis resumed"
constexpr int kPaused = 10106;            // "Analysis paused"
constexpr int kComplete = 10119;          // "Analysis complete": the last code of every run
constexpr int kRunsDone = 10120;          // every run of the analysis was made
constexpr int kAlreadyRunning = 10122;    // "Cannot start the analysis.  An analysis is already running."
constexpr int kNoProfile = 10301;         // "Initialization error. Missing profile interface."
constexpr int kBadArguments = 10313;      // an argument the call cannot use
constexpr int kDesignMissing = 10314;     // the design's netlist is not there
constexpr int kDesignUnreadable = 10315;  // the design's netlist cannot be read
constexpr int kSpecificationNotFound = 10318;  // "... simulation profile %s and measurement expression %s"
constexpr int kNoParameters = 10323;           // "Empty parameter list. ..."
constexpr int kNoMeasurement = 10324;          // "Cannot proceed without measurement. ..."
constexpr int kBadMeasurement = 10325;         // a measurement that does not parse
constexpr int kInvalidParameters = 10328;      // parameters the analysis cannot use
constexpr int kGeneralError = 10333;           // an error the other codes do not name
constexpr int kWriteFailed = 10336;            // "Error writing data to file.  Check available disk space."
constexpr int kProfileUnreadable = 10339;      // "Error reading Corvant profile.  File may be corrupt."
constexpr int kCurveFitInvalid = 10342;        // "Invalid curve-fit data in the file "
constexpr int kCurveFitUnreadable = 10343;     // "Error while reading curve-fit data from the file "
constexpr int kNoSimulator = 10401;            // "Initialization error. Missing simulation interface."
constexpr int kNoOptimizerEngine = 10403;
constexpr int kNoMonteCarloEngine = 10405;
constexpr int kNoPPlotEngine = 10410;
constexpr int kProfileNotFound = 10501;     // "Simulation profile %s not found"
constexpr int kProfileUnloadable = 10502;   // "Unable to load simulation profile %s"
constexpr int kDesignNotSimulated = 10503;  // "Unable to load design for simulation (%s)"
constexpr int kSimulationFailed = 10509;    // "Simulation error while simulating profile %s. ..."
constexpr int kRunCompleted = 10609;        // one more run done: its value is the count

// The severity of a code: its group.
constexpr int GroupOf(int code) { return (code - 10000) / 100; }

// Whether a severity is one of the three errors (error, initialisation, input).
constexpr bool IsErrorGroup(int severity) { return severity >= kError && severity <= 5; }

}  // namespace corvant::server::status
