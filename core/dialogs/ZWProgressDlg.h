#pragma once
// The framework's modeless progress dialog: a text, a progress bar and a
// Stop button. Work that runs on the user-interface thread steps the bar and
// calls PumpMessages now and then, which keeps the windows alive and tells
// whether the user pressed Stop.

#include <functional>

#include "platform/mfc/Dialog.h"
#include "platform/toolkit/SECProgressCtrl.h"

class CZWProgressDlg : public CDialog {
  DECLARE_DYNAMIC(CZWProgressDlg)

 public:
  static constexpr UINT IDD = 26820;
  static constexpr int kProgressId = 26821;
  static constexpr int kTextId = 26823;
  // The texts used when the given string ids have no string.
  static constexpr UINT kDefaultCaptionId = 26822;
  static constexpr UINT kDefaultTextId = 26824;

  // Runs when the user presses Stop, with the dialog.
  using CancelCallback = std::function<void(CZWProgressDlg*)>;

  // Creates the dialog's window at once (hidden until Show). A dialog whose
  // window could not be made is still usable: Show tries again.
  CZWProgressDlg(CWnd* pParent, UINT nIDCaption, UINT nIDText, CancelCallback onCancel);
  ~CZWProgressDlg() override;

  // Makes the window again when it is gone (after Stop), then brings it to
  // the foreground and shows it.
  void Show();
  // Hides the window and sets the bar back to 0.
  void Hide();
  // Handles the thread's waiting messages until none is left or the user
  // pressed Stop; TRUE once Stop was pressed.
  BOOL PumpMessages();

  // The bar on control 26821, for the work to step; attached while the
  // window exists.
  SECProgressCtrl m_wndProgress;

 protected:
  // The caption and the text from their string ids, or the defaults;
  // returns FALSE.
  BOOL OnInitDialog() override;
  // Stop: the callback, then the dialog is marked cancelled, hidden and its
  // window destroyed.
  void OnCancel() override;

 private:
  BOOL CreateDialogWindow();

  UINT m_nIDCaption;
  UINT m_nIDText;
  CancelCallback m_onCancel;
  bool m_bCancelled = false;
};
