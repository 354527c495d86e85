#pragma once
// The wrapper of the server's smoke controller that the analysis manager
// owns: it runs the smoke check of one simulation profile, checks whether
// the profile's simulation data is up to date, and turns the controller's
// result records into result rows.

#include <string>
#include <vector>

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "smoke/records/QXSmokeResults.h"

class CSmokeResultsData;
class IQXProfileObject;
class IQXSmokeController;

// What the data-file check found.
enum QXSmokeDataStatus : int {
  QX_SMOKE_DATA_UNKNOWN = 0,
  QX_SMOKE_DATA_CURRENT = 1,
  QX_SMOKE_DATA_MISSING = 2,
  QX_SMOKE_MAP_MISSING = 3,
  QX_SMOKE_DATA_OUTDATED = 4,
};

class CSmokeCtl : public CObject {
  DECLARE_DYNAMIC(CSmokeCtl)

 public:
  CSmokeCtl() = default;
  // Releases the controller's records.
  ~CSmokeCtl() override;
  CSmokeCtl(const CSmokeCtl&) = delete;
  CSmokeCtl& operator=(const CSmokeCtl&) = delete;

  void SetController(IQXSmokeController* controller) { m_pController = controller; }
  void SetProfileObject(IQXProfileObject* profileObject) { m_pProfileObject = profileObject; }
  void SetProfilePath(const char* path) { m_strProfilePath = path; }

  // Runs the check of the profile synchronously with the derate file (null:
  // no derating). 0 on success, else the controller's status (1 without one).
  int Run(const char* profileName, std::string& errorText, const char* derateFile);
  // Asks a check under way (on another thread) to stop; it then ends within
  // its simulation.
  void Stop();
  // Whether the profile's simulation data could be checked; then the data
  // file's path and its status: 1 at least as new as the design property
  // map and the derate file given (the one results were derated with), 4
  // older than either (out of date), 2 the data file or 3 the map cannot be
  // read. The profile object names both files; without one, or before the
  // profile's first smoke check made its data file, there is nothing to
  // check: false, an empty path, status 0, and the run goes on unchecked.
  bool CheckDataFile(const char* profileName, CString& dataFile, int& status, const CString& derateFile = CString());
  // The rows of the last run; 0 on success, else the controller's status (1
  // without one).
  int GetResults(std::vector<CQXSmokeResults>& results);
  void ClearResults();

 private:
  IQXSmokeController* m_pController = nullptr;
  IQXProfileObject* m_pProfileObject = nullptr;
  CString m_strProfilePath;
  std::vector<CSmokeResultsData*> m_results;
};
