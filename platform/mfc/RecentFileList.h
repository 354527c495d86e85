#pragma once
// The recently used files, newest first, kept in a section of the
// application profile as entries "File1", "File2", ...

#include <vector>

#include "platform/mfc/String.h"

class CRecentFileList {
 public:
  // nStart: the first menu command of the list; lpszEntryFormat: the
  // entry names ("File%d"); nSize: the most files kept.
  CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

  // Puts the path first; an entry for the same file moves up instead of doubling.
  void Add(LPCTSTR lpszPathName);
  void Remove(int nIndex);
  int GetSize() const { return static_cast<int>(m_arrNames.size()); }
  // Entry i, empty when there is none.
  const CString& operator[](int nIndex) const;

  // Entry i as a menu shows it: the path abbreviated to nMaxLength
  // characters (AbbreviatePathName); FALSE for an empty entry.
  BOOL GetDisplayName(CString& strName, int nIndex, int nMaxLength, BOOL bAtLeastName = TRUE) const;

  // From and to the application profile.
  void ReadList();
  void WriteList();

  UINT m_nStart;

 private:
  CString EntryName(int index) const;

  CString m_strSectionName;
  CString m_strEntryFormat;
  std::vector<CString> m_arrNames;
};

// A path cut to at most nMaxLength characters for a menu: the path itself
// when it fits; else its drive or root, "..." in place of the first folders,
// and as many of the last folders as fit before the file name; the file name
// alone when even that is too long (and longer than nMaxLength only with
// bAtLeastName; without it, an empty text).
CString AbbreviatePathName(const CString& path, int nMaxLength, BOOL bAtLeastName = TRUE);
