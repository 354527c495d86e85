#pragma once
// The analysis server as the program sees it: the open profile, the settings
// of the analyses, the design's properties and the five controllers. Every
// int result is a status: 0 for success, else an analysis status code
// (QXStatus.h). Objects the server returns are its own unless a call says
// the caller deletes them; objects the program sends are copied.

#include <functional>
#include <string>
#include <vector>

#include "server/interface/IQXControllers.h"
#include "server/interface/IQXDerate.h"

class COptEngineData;
class CMonteSettings;
class CPageSetupData;
class CProfileData;
class CSensSettings;
class CSmokeSettings;

// A place of the open profile's run data, "<simulation profile's
// folder>/<data file>", as a save seals it with the working copy.
struct QXRunDataFile {
  std::string place;
  // The file a read takes for the results there, in the working data or the
  // saved folder; empty where they name none, or it is not there.
  std::string path;
  // A run of this session left its results there, with a file or without.
  bool written = false;
  // Why the results there are without their data; empty when they are not.
  std::string problem;
};

// The files and folders that belong to the open profile. Paths are absolute
// and stay valid when the program turns their "/" into "\" and hands them back.
class IQXProfileObject {
 public:
  virtual ~IQXProfileObject();
  // A file in a data folder ("opt.dat", "pp.dat").
  virtual int GetDataFilePath(const std::string& directory, const std::string& fileName, std::string& path) = 0;
  // 1 the design's netlist, 3 the legacy optimizer data, 5 the design
  // property map, 6-10 the logs of the optimizer, Monte Carlo, sensitivity,
  // smoke and parametric plot.
  virtual int GetFilePath(int kind, std::string& path) = 0;
  // The folder of a simulation profile's data.
  virtual int GetDataDirectory(const std::string& simulationProfile, std::string& directory) = 0;
  // Why no read takes the data file of such a folder although the saved
  // results name one: the saved file is missing or of another save. Empty
  // when a read takes it, or the results name none.
  virtual int CheckDataFile(const std::string& directory, const std::string& fileName, std::string& problem) = 0;
  // What the open profile's saved data lacks: a text for each data file its
  // results name that is missing or of another save, each naming the
  // simulation profile and the file.
  virtual int GetDataFileProblems(std::vector<std::string>& problems) = 0;
  // The places of the data of the listed simulation profiles whose results
  // name a file, and every place a run of this session wrote or left empty.
  virtual int GetRunDataFiles(std::vector<QXRunDataFile>& files) = 0;
};

// The design's parameters: its parts, each part's properties, and each
// property's texts.
class IQXDesignProperties {
 public:
  virtual ~IQXDesignProperties();
  virtual int GetParts(std::vector<std::string>& parts) = 0;
  virtual int GetProperties(const std::string& part, std::vector<std::string>& properties) = 0;
  // Six texts: the value, the minimum, the maximum, the tolerance (in per
  // cent), the tolerance's distribution ("gauss" or "uniform") and where the
  // value is written (file and line).
  virtual int GetPropertyValues(const std::string& part, const std::string& property,
                                std::vector<std::string>& values) = 0;
  // The part's kind letter: "R", "C", "L", ... and "P" for the parameter part "PARAM".
  virtual int GetPartKind(const std::string& part, std::string& kind) = 0;
};

class IQXServer {
 public:
  // Stops and joins every run; no callback is called once this returns.
  virtual ~IQXServer();
  // A non-zero value that identifies the loaded design; it changes when the
  // design is loaded again.
  virtual int QueryDesignValue(int& value) = 0;
  virtual IQXSensitivityController* GetSensitivityController() = 0;
  virtual IQXOptimizerController* GetOptimizerController() = 0;
  virtual IQXSmokeController* GetSmokeController() = 0;
  virtual IQXMonteCarloController* GetMonteCarloController() = 0;
  virtual IQXPPlotController* GetPPlotController() = 0;
  virtual IQXProfileObject* GetProfileObject() = 0;
  virtual bool IsProfileOpen() = 0;
  virtual int GetOptimizerEngineData(std::vector<COptEngineData*>& list) = 0;
  virtual int GetMonteCarloSettings(CMonteSettings*& settings) = 0;
  virtual int GetSensitivitySettings(CSensSettings*& settings) = 0;
  virtual int GetSmokeSettings(CSmokeSettings*& settings) = 0;
  // The chosen simulation profiles, in the chosen order; one that the design
  // folder does not hold comes with the kind 3 (none).
  virtual int GetSimulationProfiles(std::vector<CProfileData*>& list) = 0;
  virtual int SetOptimizerEngineData(const std::vector<COptEngineData*>& list) = 0;
  virtual int SetMonteCarloSettings(const CMonteSettings* settings) = 0;
  virtual int SetSensitivitySettings(const CSensSettings* settings) = 0;
  virtual int SetSmokeSettings(const CSmokeSettings* settings) = 0;
  // The page the profile's printouts are laid out on (orientation 0 when the
  // profile keeps none); the server's own object. A page set is an
  // orientation of 1 or 2 and margins of 0 or more: anything else is
  // refused with 10313 and changes nothing.
  virtual int GetPageSetup(CPageSetupData*& page) = 0;
  virtual int SetPageSetup(const CPageSetupData* page) = 0;
  // Engine codes: 0 LSQ, 1 Random, 2 Modified LSQ, 3 Discrete, 4 simulated annealing.
  virtual int SetCurrentEngine(int engine) = 0;
  virtual int GetCurrentEngine(int& engine) = 0;
  // The engine that made a run of the optimizer's history.
  virtual int GetRunEngine(int run, int& engine) = 0;
  virtual int SetCurveFitErrorMode(int mode) = 0;
  virtual int GetCurveFitErrorMode(int& mode) = 0;
  // The data collection of kind 0 optimizer, 1 sensitivity, 2 Monte Carlo:
  // save mode 0 all runs, 1 none; the node filter. Other kinds answer 0 and
  // false and refuse to be set.
  virtual int GetSaveMode(int kind) = 0;
  virtual int SetSaveMode(int kind, int mode) = 0;
  virtual bool GetFilterNodes(int kind) = 0;
  virtual int SetFilterNodes(int kind, bool filter) = 0;
  // Opens the profile at the path, or starts a new one there when no file
  // exists, for the design beside it; the simulation profiles become the
  // names given. Nothing is written until WriteProfile.
  virtual int OpenProfileWithList(const std::string& path, const std::vector<std::string>& profiles) = 0;
  // Opens an existing profile. A file that is no profile of a format this
  // release reads, or one that names a simulation profile its design's
  // folder does not hold, is refused with 10339 and GetLastErrorText says
  // why; the profile open before stays open.
  virtual int OpenProfileFile(const std::string& path) = 0;
  // Reads the file as OpenProfileFile would, without opening it: 0 when it
  // would open, else 10339 and GetLastErrorText says why, naming the path
  // given. The open profile stays open.
  virtual int CheckProfileFile(const std::string& path) = 0;
  // Writes a copy of the profile at the path to copyPath, its design named
  // from the copy's folder so that the copy opens to the same profile: 0,
  // 10339 when the profile does not read as OpenProfileFile reads it, or
  // 10336 when the copy cannot be written; GetLastErrorText says why. The
  // open of the copy that follows reads nothing again. The open profile
  // stays open.
  virtual int CopyProfileFile(const std::string& path, const std::string& copyPath) = 0;
  // The folder the runs read the data that the profile's last save kept
  // from, for the profiles opened from now on: the profile's own data folder
  // when the server works on a copy of it elsewhere; empty for the data
  // folder beside the file opened. The runs write theirs beside that file.
  virtual int SetSavedDataFolder(const std::string& folder) = 0;
  // The question that the reads of OpenProfileWithList, OpenProfileFile,
  // CheckProfileFile and CopyProfileFile ask as they go, from whichever
  // thread makes the call (between the blocks of the file, between
  // stretches of its parse, before a copy is written): once it answers
  // true, the call gives up with 10104, writes nothing, and the profile open
  // before stays open; GetLastErrorText says the read was stopped. An empty
  // one, as at the start, never stops a read; WriteProfile never asks.
  virtual void SetReadStop(std::function<bool()> stopped) = 0;
  // The question WriteProfile asks as it goes, from whichever thread makes
  // the call (before the profile's text is made, before it is written and
  // before it is flushed to the disk): once it answers true, the write gives
  // up with 10104 and the file is as it was; GetLastErrorText says the write
  // was stopped. An empty one, as at the start, never stops a write; the
  // program sets one only for a write it need not wait for.
  virtual void SetWriteStop(std::function<bool()> stopped) = 0;
  virtual int SetSimulationProfileList(const std::vector<std::string>& profiles) = 0;
  // Writes the profile to the path, or to the one it was opened from when
  // the path is null, by the safe-save steps; a failure leaves the old file
  // whole and answers 10336.
  virtual int WriteProfile(const char* path) = 0;
  virtual IQXDesignProperties* GetDesignProperties() = 0;
  // The text of the last failure of an open or a write (of a profile or a
  // derate file), with the file and the fault; empty after a success.
  virtual int GetLastErrorText(std::string& text) = 0;

  // Derate files (".drt"), edited through the derate object; the server
  // holds one at a time, and loading replaces it.
  // - path null or empty: a new, empty derate object without a file;
  // - flag 0: the file must be there: missing 10356, not a derate file
  //   10360 (GetLastErrorText names the file and the line);
  // - flag 1: as flag 0, but a missing file starts a new, empty derate
  //   object that saves to that path.
  // A failed load leaves no derate object.
  virtual int LoadDerateFile(const char* path, int flag) = 0;
  // Writes the derate object to the path, or to its own file for null, by
  // the safe-save steps: a failure (10336) leaves the old file whole and the
  // object as it was. Without a derate object or a file to write 10313.
  virtual int SaveDerateFile(const char* path) = 0;
  // The derate object of the last successful load; null when there is none.
  virtual IQXDerate* GetDerateObject() = 0;
};

// A new analysis server, null on failure; the caller deletes it. Creating one
// is cheap: no thread, process or file is touched until it is used.
extern "C" IQXServer* createInterface();
