#pragma once
// The discrete values of the "Sweep Settings" dialog. A value typed that
// the list holds already, however it is written ("10000" beside "10k"), is
// not taken twice: an added entry goes, an edited one keeps the value it
// had, and the dialog hears which value was refused for which entry.

#include "core/controls/ListBoxEx.h"

class CSweepValueList : public CListBoxEx {
 public:
  // What the user reads when a value is the value of an entry the list
  // holds: the value as typed, then the entry as listed.
  static CString SameValueText(const CString& typed, const CString& listed);

  // The text of the last value refused, once; empty when none was.
  CString TakeRefusal();

 protected:
  BOOL EndEditItem(int index, BOOL cancelled) override;

 private:
  CString m_strRefusal;
};
