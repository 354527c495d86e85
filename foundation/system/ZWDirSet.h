#pragma once
// Switches the current directory for the length of a scope and switches it
// back when the scope ends.

#include "platform/mfc/String.h"

class CZWDirSet {
 public:
  // A folder that exists is entered as it is. Any other text with a "." in it
  // is taken as a file path and its folder is entered. An empty text switches
  // nothing.
  explicit CZWDirSet(CString folder);
  virtual ~CZWDirSet();
  CZWDirSet(const CZWDirSet&) = delete;
  CZWDirSet& operator=(const CZWDirSet&) = delete;

  // Back to the directory current before the switch; TRUE when nothing was
  // switched, else whether the switch back worked.
  BOOL Restore();

 private:
  CString m_strPrevious;
};
