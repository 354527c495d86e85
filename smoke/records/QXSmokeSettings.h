#pragma once
// The derating choice of a profile: no derating, the standard derating, or
// one of the user's derate files. It lives in the server's smoke settings
// object as keyed texts.

#include <vector>

#include "platform/mfc/String.h"

class CSmokeSettings;

enum QXDerateType : int {
  QX_DERATE_NONE = 0,
  QX_DERATE_STANDARD = 1,
  QX_DERATE_FILE = 2,
};

class CQXSmokeSettings {
 public:
  CQXSmokeSettings() = default;
  CQXSmokeSettings(const CQXSmokeSettings&) = default;
  CQXSmokeSettings& operator=(const CQXSmokeSettings&) = default;
  virtual ~CQXSmokeSettings() = default;

  int GetDerateType() const { return m_derateType; }
  void SetDerateType(int type) { m_derateType = type; }
  int GetSelectedFileIndex() const { return m_selectedFileIndex; }
  void SetSelectedFileIndex(int index) { m_selectedFileIndex = index; }
  int GetCustomFileCount() const { return static_cast<int>(m_customFiles.size()); }
  // The custom derate file at the index; empty outside the list.
  CString GetCustomFile(int index) const;
  void ClearCustomFiles() { m_customFiles.clear(); }
  // A null name is ignored.
  void AddCustomFile(const char* name);

  // Reads the keys "DerateType", "SelectedFileIndex", "CustomFileCount" and
  // "CustomFile<n>"; a custom type without files becomes no derating, an
  // index outside the list 0. A null object changes nothing.
  void Load(const CSmokeSettings* settings);
  // Writes the same keys; the first failed write ends the file list.
  void Save(CSmokeSettings* settings) const;

  // The file along the simulator's library path ("LIBPATH" of "TEVRA"),
  // else the name itself; empty for a null name.
  static CString FindDerateFile(const char* name);
  static CString GetStandardDerateFile() { return FindDerateFile("standard.drt"); }

 private:
  int m_derateType = QX_DERATE_NONE;
  int m_selectedFileIndex = 0;
  std::vector<CString> m_customFiles;
};
