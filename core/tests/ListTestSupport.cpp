/*
 * Gives the list tests a recording owner window and a helper that lists item texts. The owner
 * stores a copy of every in-place edit record it receives and returns a settable answer. It counts
 * the list's change messages and runs pending messages before reporting the count, so posted
 * changes are counted.
 */
#include "core/tests/ListTestSupport.h"

#include "core/controls/ListBoxEx.h"
#include "core/tests/FrameworkTestSupport.h"

namespace corvant::core::testing {

// Edit records arrive as the registered message, and change notifications arrive as
// kChangeMessage.
BEGIN_MESSAGE_MAP(CRecordingOwner, CWnd)
  ON_REGISTERED_MESSAGE(CInPlaceEdit::s_nCtrlMsg, OnCtrlMsg)
  ON_MESSAGE(CListBoxEx::kChangeMessage, OnChange)
END_MESSAGE_MAP()

BOOL CRecordingOwner::CreateOwner(int width, int height) {
  EnsureGui();
  return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
}

LRESULT CRecordingOwner::OnCtrlMsg(WPARAM, LPARAM lParam) {
  // Copies the record, because lParam points to the sender's structure.
  records.push_back(*reinterpret_cast<const IpcCtrlMsgInfo*>(lParam));
  // The edit decides from this answer whether to hide: 0 keeps it, 1 hides it.
  return answer;
}

LRESULT CRecordingOwner::OnChange(WPARAM wParam, LPARAM lParam) {
  // Change notifications carry no parameters.
  EXPECT_EQ(wParam, 0u);
  EXPECT_EQ(lParam, 0);
  ++changes_;
  return 0;
}

int CRecordingOwner::Changes() {
  // Changes are posted, so pending messages are run before the count is read.
  ProcessPending();
  return changes_;
}

std::string ItemsOf(const CListBox& list) {
  std::string items;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    // An empty item leaves an empty field, as in "2|3|1|".
    items += (i ? "|" : "") + text.str();
  }
  return items;
}

}  // namespace corvant::core::testing
