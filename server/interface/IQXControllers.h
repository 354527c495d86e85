#pragma once
// The controllers of the five analyses. Each runs its analysis on a thread of
// its own and reports through two callbacks:
// - the progress callback gets the status codes of the run, in run order,
//   with a value (a run number, a count); 10119 is always the last code of a
//   run, and IsRunning is already false when it arrives;
// - the text callback gets a severity (the status group: 1 information, 2
//   warning, 3-5 errors, 6 progress) and a text that is valid during the call.
// Both are called on the controller's thread, never after they were cleared
// (a set with a null callback returns only when no call of the old one is
// under way), and never after the server was deleted. The context is handed
// back unchanged on every call. A callback must not wait for the thread that
// clears it.
//
// Objects the program sends are copied; the program keeps and deletes its
// own. Objects in a list a Get call fills are the server's and stay valid at
// least until that analysis starts its next run, another profile is opened,
// or the server is deleted; the calls that say "the caller deletes" hand over
// new objects instead.

#include <cstddef>
#include <string>
#include <vector>

class COptErrors;
class COptParameter;
class COptSpecification;
class CMonteSpecification;
class CPplotParameter;
class CPplotPlotInfo;
class CPplotSettings;
class CPplotSpecification;
class CSensParameter;
class CSensSpecification;
class CSmokeResultsData;

using QXProgressCallback = void (*)(int code, long value, void* context);
using QXTextCallback = void (*)(int severity, const char* text, void* context);

class IQXController {
 public:
  virtual ~IQXController();
  // Starts a run: `fresh` 1 begins anew, 0 continues from the last run where
  // the analysis can (the optimizer's history). 0, or why it cannot start;
  // a refused start also says why through the text callback.
  virtual int Start(int fresh, int option) = 0;
  // Asks the run to end; it ends at its next safe point with 10104, then 10119.
  virtual int Stop() = 0;
  // Stop, for a run whose results nobody keeps (the program ends and saves
  // nothing): the run may end without working out and storing them.
  virtual int Abandon() = 0;
  // Holds the run at its next safe point (10106) until Resume (10105) or Stop.
  virtual int Pause() = 0;
  virtual int Resume() = 0;
  virtual bool IsRunning() = 0;
  virtual void SetTextCallback(QXTextCallback callback, void* context = nullptr) = 0;
};

// The optimizer's Pause ends its run after the iteration in progress (10106,
// then 10119), the history holding every run made; the next Start goes on
// with the runs or iterations the paused run had left, unless a Stop came
// after the pause.
class IQXOptimizerController : public IQXController {
 public:
  // The specifications of one kind (standard or curve fit) and the
  // parameters of a run of the history; any run at or past the last one is
  // the next run's inputs.
  virtual int GetSpecifications(std::vector<COptSpecification*>& list, int run, bool curveFit) = 0;
  virtual int GetParameters(std::vector<COptParameter*>& list, int run) = 0;
  // Replaces the next run's specifications of one kind, or its parameters.
  virtual int SetSpecifications(const std::vector<COptSpecification*>& list, bool curveFit) = 0;
  virtual int SetParameters(const std::vector<COptParameter*>& list) = 0;
  // The error curve of every specification; the caller deletes the objects.
  virtual int GetErrorHistory(std::vector<COptErrors*>& list) = 0;
  virtual void SetProgressCallback(QXProgressCallback callback, void* context = nullptr) = 0;
  // Fills the "%s" of a status text with the details of the last failure.
  virtual int CompleteMessageText(std::string& text) = 0;
  // Removes the runs first to last of the history; the next run's inputs stay.
  virtual int ClearRuns(int first, int last) = 0;
};

class IQXSensitivityController : public IQXController {
 public:
  virtual int GetSpecifications(std::vector<CSensSpecification*>& list) = 0;
  virtual int GetParameters(std::vector<CSensParameter*>& list) = 0;
  // Every parameter of the design with its value and range; the caller deletes the objects.
  virtual int GetDefaultParameters(std::vector<CSensParameter*>& list) = 0;
  // The sensitivities of every parameter for one measurement of the last run.
  virtual int GetResults(const std::string& profileName, const std::string& measurement,
                         std::vector<CSensParameter*>& list) = 0;
  virtual int SetSpecifications(const std::vector<CSensSpecification*>& list) = 0;
  virtual void SetProgressCallback(QXProgressCallback callback, void* context = nullptr) = 0;
  virtual int CompleteMessageText(std::string& text) = 0;
  // The specifications the last run could not use, the reason in their notes.
  virtual int GetInvalidSpecifications(std::vector<CSensSpecification*>& list) = 0;
  // A number that changes whenever what GetSpecifications, GetParameters and
  // GetResults answer may have changed (a push, a run's results, another
  // profile opened): what a caller pulled at a count still holds while the
  // count is the same.
  virtual unsigned long long GetChangeCount() = 0;
};

class IQXMonteCarloController : public IQXController {
 public:
  virtual int GetSpecifications(std::vector<CMonteSpecification*>& list) = 0;
  virtual int CompleteMessageText(std::string& text) = 0;
  virtual int SetSpecifications(const std::vector<CMonteSpecification*>& list) = 0;
  // Computes one measurement over every run of the last analysis and stores
  // it with the specifications; returns when done. It reports texts and run
  // counts (10609) but neither 10103 nor 10119: it is no run of its own.
  virtual int Evaluate(const std::string& profileName, const std::string& measurement) = 0;
  virtual void SetProgressCallback(QXProgressCallback callback, void* context = nullptr) = 0;
};

class IQXPPlotController : public IQXController {
 public:
  virtual int GetSpecifications(std::vector<CPplotSpecification*>& list) = 0;
  virtual int GetPPlotSettings(CPplotSettings*& settings) = 0;
  virtual int GetParameters(std::vector<CPplotParameter*>& list) = 0;
  virtual int SetSpecifications(const std::vector<CPplotSpecification*>& list) = 0;
  virtual int SetParameters(const std::vector<CPplotParameter*>& list) = 0;
  virtual int SetSettings(const CPplotSettings* settings) = 0;
  virtual int SetPlotInfo(const CPplotPlotInfo* info) = 0;
  // Computes one measurement for every run of the last sweep.
  virtual int EvaluateMeasurement(const std::string& profileName, const std::string& measurement) = 0;
  virtual int LoadSweepFile(const std::string& path) = 0;
  // A table that cannot be written answers 10333, whose "%s" says why.
  virtual int WriteSweepFile(const std::string& path) = 0;
  // Builds the runs of the sweep from the parameters.
  virtual int PrepareSweeps() = 0;
  virtual int SetMaxSweeps(int maximum) = 0;
  virtual void SetProgressCallback(QXProgressCallback callback, void* context = nullptr) = 0;
  virtual int CompleteMessageText(std::string& text) = 0;
  // The per-run values of a parameter ("r1::r") or measurement ("tran::max(v(out))").
  virtual int GetRunValues(const std::string& fullName, std::vector<double>& values) = 0;
  // The plots of the plot information and their items, by name; a status
  // that is not 0, or an empty name, ends a walk.
  virtual int FirstPlot(std::string& plot) = 0;
  virtual int NextPlot(const std::string& previous, std::string& plot) = 0;
  virtual int FirstPlotItem(const std::string& plot, std::string& item) = 0;
  virtual int NextPlotItem(const std::string& plot, const std::string& previous, std::string& item) = 0;
  virtual int GetPlotItem(const std::string& plot, const std::string& item, std::string& role, int& isMeasurement,
                          int& position, int& constPosition) = 0;
  virtual int GetPlotInfo(CPplotPlotInfo*& info) = 0;
  // Leaves plot n's data (n from 0) in "CurrentPlot<n+1>.csd" beside the sweep table.
  virtual int WritePlotData(const std::string& sweepTablePath, int plot) = 0;
};

class IQXSmokeController : public IQXController {
 public:
  // Checks one simulation profile's parts against their ratings, derated by
  // the file (none for no derating); returns when done. The error text goes
  // into the caller's buffer of the given size, cut to fit and terminated.
  virtual int Run(const char* profileName, char* errorText, std::size_t errorTextSize, const char* derateFile) = 0;
  // The records of the last check; each is the caller's, released with deleteObject.
  virtual int GetResults(std::vector<CSmokeResultsData*>& list) = 0;
};
