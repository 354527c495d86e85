#include "pplot/SweepValueList.h"

#include "core/cells/NumberCellText.h"

namespace {
// The list as its strip names it, for the refusals of a value typed there.
constexpr const char* kListName = "Discrete Points";
}  // namespace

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
  // A value the number rule cannot read is refused by name: "40%" would
  // sweep 40, "0,3" 0, and "abc" would drop the entry it was typed over.
  m_strRefusal = corvant::core::NumberRefusal(kListName, typed, {.unit = true});
  if (m_strRefusal.IsEmpty()) {
    const int same = FindSameValue(typed, index);
    if (same < 0) return TRUE;
    CString listed;
    GetText(same, listed);
    m_strRefusal = SameValueText(typed, listed);
  }
  // The list tells its owner nothing when it drops a value, so the
  // refusal is posted here; it arrives once the edit has ended.
  NotifyOwner();
  return FALSE;
}
