#pragma once
// Document paths as the framework keeps them.

#include "platform/mfc/String.h"

// The path made absolute against the current directory; absolute paths, in
// either separator style or with a drive letter, stay as they are.
CString AfxFullPath(LPCTSTR lpszPath);
// Whether two paths name the same file: separators "\" and "/" count as one,
// and letters are compared as written, as the Linux file system does.
bool AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2);
// The file name part of a path, with its extension.
CString AfxGetFileName(LPCTSTR lpszPath);
