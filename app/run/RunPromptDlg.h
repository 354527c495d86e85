#pragma once
// The run prompt: before a run starts while the simulation manager runs a
// simulation, the user chooses to stop that simulation and run, or to show
// the simulation list instead; and may keep the choice as the default so
// that he is not asked again.

#include "platform/mfc/Dialog.h"

class CRunPromptDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 3868;
  // The radio buttons, in their order in the group, and the check box.
  static constexpr UINT kRadioIds[4] = {4020, 4019, 4021, 4022};
  static constexpr UINT kDontPromptId = 4023;

  explicit CRunPromptDlg(CWnd* pParent = nullptr);

  // Preselects the choice; the check box is ticked when no prompt is wanted.
  void SetChoice(long promptFlag, long choice);
  // After OK: the prompt flag (0 once the box was ticked) and the choice.
  void GetChoice(long& promptFlag, long& choice) const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  int m_nRadio = 0;
  int m_bDontPrompt = 0;
  int m_nChoice = 2;
  // The text of each radio button (0: the button is hidden): "&Stop the
  // simulation and run the new one." and "&Display the simulation list
  // manager."
  UINT m_stringIds[4] = {3782, 3784, 0, 0};
  // The radio that stands for the choices 2, 1, 3 and 0, in this order.
  int m_radioIndices[4] = {0, 0, 0, 1};
};
