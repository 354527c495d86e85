#pragma once
// A combo box that stands in a toolbar as a button: the button of its
// command, whose window is the combo box (made from the button map's
// control id, width and combo style). Its notifications go through the
// toolbar to the toolbar's command target.

#include "platform/mfc/ComboBox.h"
#include "platform/toolkit/SECStdBtn.h"

class SECComboBtn : public CComboBox, public SECStdBtn {
  DECLARE_DYNAMIC(SECComboBtn)

 public:
  // The height the drop-down list may take.
  static constexpr int kDropHeight = 200;

  SECComboBtn() = default;

  static SECButtonClass* GetButtonClass();

  BOOL Init(SECCustomToolBar* pToolBar, UINT nID, UINT nStyle, const SECBtnMapEntry* pEntry) override;
  CWnd* GetButtonWnd() override { return this; }
  void SetEnabled(BOOL bEnabled) override;

 protected:
  // Makes the combo box's window; then its font.
  virtual BOOL CreateWnd(CWnd* pParentWnd, DWORD dwStyle, CRect& rect, int nID);
  // Gives the combo box its font; the toolkit keeps the system's.
  virtual void OnFontCreateAndSet();
};
