#include "pplot/SweepValueList.h"

CString CSweepValueList::SameValueText(const CString& typed, const CString& listed) {
  CString text;
  text.Format("%s is not taken: the list holds that value already as %s.", typed.GetString(), listed.GetString());
  return text;
}

CString CSweepValueList::TakeRefusal() {
  CString refusal = m_strRefusal;
  m_strRefusal.Empty();
  return refusal;
}

BOOL CSweepValueList::EndEditItem(int index, BOOL cancelled) {
  if (cancelled || !GetEditor()) return TRUE;
  CString typed;
  GetEditor()->GetWindowText(typed);
  typed.Trim();
  const int same = FindSameValue(typed, index);
  if (same < 0) return TRUE;
  CString listed;
  GetText(same, listed);
  m_strRefusal = SameValueText(typed, listed);
  // The list tells its owner nothing when it drops a value, so the
  // refusal is posted here; it arrives once the edit has ended.
  NotifyOwner();
  return FALSE;
}
