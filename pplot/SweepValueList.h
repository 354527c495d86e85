#pragma once
// The discrete values of the "Sweep Settings" dialog. A value typed that
// the list holds already, however it is written ("10000" beside "10k"), is
// not taken twice, and one the number rule cannot read ("40%", "0,3",
// "abc") is not taken at all: an added entry goes, an edited one keeps the
// value it had, and the dialog hears which value was refused and why.

#include "core/controls/ListBoxEx.h"

class CSweepValueList : public CListBoxEx {
 public:
  // What the user reads when a value is the value of an entry the list
  // holds: the value as typed, then the entry as listed.
  static CString SameValueText(const CString& typed, const CString& listed);

  // The words on the last value refused, once; empty when none was.
  CString TakeRefusal();

 protected:
  BOOL EndEditItem(int index, BOOL cancelled) override;

 private:
  CString m_strRefusal;
};
