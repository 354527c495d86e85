#pragma once
// What the list-box tests share: a window that answers the in-place edit's
// records and counts the changes a list posts to it, and the texts of a
// list's items.

#include <string>
#include <vector>

#include "core/controls/InPlaceEdit.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/Wnd.h"

namespace corvant::core::testing {

class CRecordingOwner : public CWnd {
 public:
  // Makes it a visible top-level window of that size.
  BOOL CreateOwner(int width, int height);

  // What it answers to each "ipc_CtrlMsg" record.
  LRESULT answer = 1;
  std::vector<IpcCtrlMsgInfo> records;
  // Change notifications (WM_USER + 77) delivered so far; pending posts are
  // delivered first.
  int Changes();

 protected:
  afx_msg LRESULT OnCtrlMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int changes_ = 0;
};

// The items' texts joined with "|".
std::string ItemsOf(const CListBox& list);

}  // namespace corvant::core::testing
