#pragma once
// The analysis status codes the server itself returns and reports. Every int
// result of a server or controller call is 0 for success or one of the
// program's analysis status codes; the group of a code, (code - 10000) / 100,
// is its severity: 1 information, 2 warning, 3 error, 4 initialisation
// error, 5 input error, 6 progress.

namespace corvant::server::status {

constexpr int kOk = 0;
constexpr int kStarting = 10103;          // "-------------------- Starting %s --------------------"
constexpr int kStopped = 10104;           // "Analysis stopped"
constexpr int kResumed = 10105;           // "Analysis resumed"
constexpr int kPaused = 10106;            // "Analysis paused"
constexpr int kComplete = 10119;          // "Analysis complete": the last code of every run
constexpr int kAlreadyRunning = 10122;    // "Cannot start the analysis.  An analysis is already running."
constexpr int kNoProfile = 10301;         // "Initialization error. Missing profile interface."
constexpr int kBadArguments = 10313;      // an argument the call cannot use
constexpr int kDesignMissing = 10314;     // the design's netlist is not there
constexpr int kDesignUnreadable = 10315;  // the design's netlist cannot be read
constexpr int kSpecificationNotFound = 10318;  // "... simulation profile %s and measurement expression %s"
constexpr int kWriteFailed = 10336;            // "Error writing data to file.  Check available disk space."
constexpr int kProfileUnreadable = 10339;      // "Error reading Corvant profile.  File may be corrupt."
constexpr int kCurveFitInvalid = 10342;        // "Invalid curve-fit data in the file "
constexpr int kCurveFitUnreadable = 10343;     // "Error while reading curve-fit data from the file "
constexpr int kNoSimulator = 10401;            // "Initialization error. Missing simulation interface."
constexpr int kNoOptimizerEngine = 10403;
constexpr int kNoMonteCarloEngine = 10405;
constexpr int kNoPPlotEngine = 10410;

// The severity of a code: its group.
constexpr int GroupOf(int code) { return (code - 10000) / 100; }

}  // namespace corvant::server::status
