#pragma once
// The derating choice of a profile: no derating, the standard derating, or
// one of the user's derate files. It lives in the server's smoke settings
// object as keyed texts.

#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/String.h"

class CSmokeSettings;

enum QXDerateType : int {
  // A derating the smoke check refuses (a "DerateType" it does not know, a
  // derate file of the list that the list does not have), kept as the
  // profile holds it: shown as no choice at all, so the window never claims
  // a derating the run will not take.
  QX_DERATE_REFUSED = -1,
  QX_DERATE_NONE = 0,
  QX_DERATE_STANDARD = 1,
  QX_DERATE_FILE = 2,
};

// What the smoke results held were made with: the simulation profile (empty
// while no results are held), the derating choice and its derate file. It
// is kept with the settings, so that a profile opened again shows its
// results as they were.
struct SmokeResultsSource {
  CString profileName;
  int derating = QX_DERATE_NONE;
  CString derateFile;
};

class CQXSmokeSettings {
 public:
  CQXSmokeSettings() = default;
  CQXSmokeSettings(const CQXSmokeSettings&) = default;
  CQXSmokeSettings& operator=(const CQXSmokeSettings&) = default;
  virtual ~CQXSmokeSettings() = default;

  int GetDerateType() const { return m_derateType; }
  // A type chosen in the window replaces a refused one.
  void SetDerateType(int type);
  // Why the profile's derating was refused ("The smoke setting DerateType
  // is ..."), as the check will say it; empty when it was read.
  const std::string& GetDerateProblem() const { return m_derateProblem; }
  int GetSelectedFileIndex() const { return m_selectedFileIndex; }
  void SetSelectedFileIndex(int index) { m_selectedFileIndex = index; }
  int GetCustomFileCount() const { return static_cast<int>(m_customFiles.size()); }
  // The custom derate file at the index; empty outside the list.
  CString GetCustomFile(int index) const;
  void ClearCustomFiles() { m_customFiles.clear(); }
  // A null name is ignored.
  void AddCustomFile(const char* name);

  const SmokeResultsSource& GetResultsSource() const { return m_resultsSource; }
  void SetResultsSource(SmokeResultsSource source) { m_resultsSource = std::move(source); }

  // Reads the keys "DerateType", "SelectedFileIndex", "CustomFileCount" and
  // "CustomFile<n>" by the smoke check's own rule (DerateChoice.h), so a
  // choice the check refuses ("abc", "7", a file the list does not have) is
  // QX_DERATE_REFUSED, and its keys are written back as they were, for the
  // run to refuse, until a derating is chosen. The results' source comes from
  // "ResultsProfile", "ResultsDerateType" and "ResultsDerateFile"; a profile
  // stored without them holds no results. A null object changes nothing.
  void Load(const CSmokeSettings* settings);
  // Writes the same keys; the first failed write ends the file list.
  void Save(CSmokeSettings* settings) const;

  // The file along the simulator's library path ("LIBPATH" of "TEVRA"),
  // else the name itself; empty for a null name.
  static CString FindDerateFile(const char* name);
  static CString GetStandardDerateFile() { return FindDerateFile("standard.drt"); }

 private:
  int m_derateType = QX_DERATE_NONE;
  // The profile's keys of a refused choice, as it held them, and why it was refused.
  std::vector<std::pair<std::string, std::string>> m_refusedKeys;
  std::string m_derateProblem;
  int m_selectedFileIndex = 0;
  std::vector<CString> m_customFiles;
  SmokeResultsSource m_resultsSource;
};
