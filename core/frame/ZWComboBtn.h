#pragma once
// A combo box in a toolbar whose tooltip the application sets at run time
// with the registered message "ZW_TTM_SETTEXT" (lParam: the text, null for
// none). Without a text its tooltip is asked of its toolbar when it shows.

#include "platform/mfc/Font.h"
#include "platform/mfc/String.h"
#include "platform/toolkit/SECComboBtn.h"

class CZWComboBtn : public SECComboBtn {
  DECLARE_DYNAMIC(CZWComboBtn)

 public:
  CZWComboBtn() = default;

  static SECButtonClass* GetButtonClass();
  // The number of "ZW_TTM_SETTEXT", registered at start-up.
  static UINT GetSetToolTipMessage() { return s_nSetToolTipMessage; }

  // The command id; with a record, the combo box as the tool (by its
  // window), the tooltip text or the callback marker.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  const CString& GetToolTip() const { return m_strToolTip; }

 protected:
  // "MS Sans Serif" at 8 points for the screen.
  void OnFontCreateAndSet() override;

  afx_msg LRESULT OnSetToolTipText(WPARAM wParam, LPARAM lParam);

  CString m_strToolTip;
  CFont m_font;

 private:
  static UINT s_nSetToolTipMessage;

  DECLARE_MESSAGE_MAP()
};
