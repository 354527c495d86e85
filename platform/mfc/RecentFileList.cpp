/*
 * Keeps a fixed number of full paths, newest first, with empty strings as unused slots, and moves
 * them to and from a section of the application profile. Add and Remove keep the size constant.
 * ReadList and WriteList work through AfxGetApp and do nothing when there is no application
 * object. AbbreviatePathName shortens a path for a menu entry.
 */
#include "platform/mfc/RecentFileList.h"

#include <algorithm>
#include <string>

#include "platform/mfc/DocPath.h"
#include "platform/mfc/WinApp.h"

// A negative nSize gives an empty list, and on an empty list Add does nothing.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_arrNames(static_cast<std::size_t>(std::max(nSize, 0))) {}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_arrNames.empty()) return;
  // Made full before comparing, so a relative name and a full name for the same file match the
  // same entry.
  CString path = AfxFullPath(lpszPathName);
  auto found = std::find_if(m_arrNames.begin(), m_arrNames.end(),
                            [&](const CString& name) { return AfxComparePath(name, path); });
  // Everything above the old place (or the whole list) moves down one.
  auto last = found == m_arrNames.end() ? m_arrNames.end() - 1 : found;
  // With [a, b, c], adding c shifts a and b into slots 1 and 2 and puts c first, giving [c, a, b].
  // Adding d instead shifts a and b over c, so the oldest entry is dropped and the result is [d,
  // a, b].
  std::move_backward(m_arrNames.begin(), last, last + 1);
  m_arrNames.front() = path;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSize()) return;
  m_arrNames.erase(m_arrNames.begin() + nIndex);
  // The later entries move up one, and an empty slot is appended at the end so the size stays the
  // same.
  m_arrNames.emplace_back();
}

const CString& CRecentFileList::operator[](int nIndex) const {
  // A static object, so an out-of-range index can still return a reference.
  static const CString empty;
  return nIndex >= 0 && nIndex < GetSize() ? m_arrNames[static_cast<std::size_t>(nIndex)] : empty;
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < GetSize(); ++i) m_arrNames[static_cast<std::size_t>(i)] = app->GetProfileString(m_strSectionName, EntryName(i));
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // Entries beyond the list's end would read back as files.
  app->WriteProfileString(m_strSectionName, nullptr, nullptr);
  for (int i = 0; i < GetSize(); ++i) {
    const CString& name = m_arrNames[static_cast<std::size_t>(i)];
    // Empty slots are skipped, so after the section is cleared they are simply absent from the
    // profile.
    if (!name.IsEmpty()) app->WriteProfileString(m_strSectionName, EntryName(i), name);
  }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, int nMaxLength, BOOL bAtLeastName) const {
  const CString& path = (*this)[nIndex];
  if (path.IsEmpty()) return FALSE;
  strName = AbbreviatePathName(path, nMaxLength, bAtLeastName);
  return TRUE;
}

CString CRecentFileList::EntryName(int index) const {
  CString entry;
  // Slots count from 0 and entries from 1: with "File%d", slot 0 is "File1".
  entry.Format(m_strEntryFormat, index + 1);
  return entry;
}

CString AbbreviatePathName(const CString& path, int nMaxLength, BOOL bAtLeastName) {
  const std::string text = path.str();
  if (static_cast<int>(text.size()) <= nMaxLength) return path;
  // For "C:\a\b\c.txt" and a limit of 10: the name is "c.txt", the root is "C:\", and the
  // candidates "C:\...\b\c.txt" (14) and "C:\...\c.txt" (12) are both too long. The name alone is
  // returned.
  const std::size_t nameStart = text.find_last_of("\\/") == std::string::npos ? 0 : text.find_last_of("\\/") + 1;
  const std::string name = text.substr(nameStart);
  // The root: a drive letter with its separator, or a leading separator.
  std::size_t rootEnd = 0;
  if (text.size() >= 2 && text[1] == ':') rootEnd = 2;
  if (rootEnd < text.size() && (text[rootEnd] == '\\' || text[rootEnd] == '/')) ++rootEnd;
  const std::string root = text.substr(0, rootEnd);
  // The separator that stands before the name, or a backslash when the path has none.
  const char separator = nameStart > 0 ? text[nameStart - 1] : '\\';
  // Folders come back from the end while they fit.
  for (std::size_t cut = text.find_first_of("\\/", rootEnd); cut != std::string::npos && cut < nameStart;
       cut = text.find_first_of("\\/", cut + 1)) {
    const std::string candidate = root + "..." + text.substr(cut);
    if (static_cast<int>(candidate.size()) <= nMaxLength) return CString(candidate.c_str());
  }
  if (static_cast<int>(name.size()) > nMaxLength && !bAtLeastName) return CString();
  const std::string shortest = root + "..." + separator + name;
  // When even the root, "..." and the name do not fit, the bare name is returned; with
  // bAtLeastName it can be longer than nMaxLength.
  return CString(static_cast<int>(shortest.size()) <= nMaxLength ? shortest.c_str() : name.c_str());
}
