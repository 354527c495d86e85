#pragma once
// The do-not-show-again dialog: a suppressible catalog message with up to
// three buttons and the check box "Please don't show this dialog again".
// Each button ends the dialog with its own id (6, 7 or 3, whatever its
// caption) after storing the answer: the id when the box is ticked, else "0".

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

struct DnsButtonLabels;

class CXMRDnsDialog : public CDialog {
 public:
  // buttons is a message-box button set (0 to 6), iconStyle MB_ICONHAND,
  // MB_ICONQUESTION or any other for the warning icon; labels, when given,
  // replace the captions of the shown buttons. reserved is taken and not used.
  CXMRDnsDialog(const char* text, const char* prefix, unsigned long number, int buttons, int iconStyle,
                int reserved, int showCheckBox, const DnsButtonLabels* labels = nullptr);

  // Stores the answer of the message: the button's id when the check box is
  // ticked, else "0".
  void SaveDoNotShowChoice(int buttonId);

  afx_msg void OnOkButton();
  afx_msg void OnCancelButton();
  afx_msg void OnCloseButton();
  afx_msg void OnPaint();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  void EndWithButton(int buttonId);

  CString m_text;
  CString m_prefix;
  int m_buttons;
  int m_iconStyle;
  unsigned long m_number;
  int m_showCheckBox;
  const DnsButtonLabels* m_labels;
  CRect m_textRect{0, 0, 0, 0};
  int m_singleLine = 0;

  DECLARE_MESSAGE_MAP()
};
