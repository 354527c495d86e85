#pragma once
// The Smoke window: the child frame around the Smoke grid. It shows Smoke
// in the toolbar's analysis selector while it is active, and it handles the
// commands of the Smoke menu's "D&erating" popup, which reach it while it
// is the active window: no derating, the standard derating, one of the
// custom derate files (an entry per file, at most seven), the derate-file
// settings, adding a derate file and creating one from the standard
// template. A change of the derating marks the profile modified and shows
// in the grid's title, with a " *" until the next run.

#include "core/frame/ZWChildFrame.h"

class CCorvantManager;
class CSmokeView;

class CSmokeFrame : public CZWChildFrame {
  DECLARE_DYNCREATE(CSmokeFrame)

 public:
  static constexpr const char* kSection = "QXSmokeFrame";

  CSmokeFrame();

  // The title of the Smoke grid of the open profile after a change of its
  // derating: nothing while there are no results.
  static void RefreshSmokeTitle();
  // The title again when the results' currency changed (a derate file they
  // were derated with was saved since): nothing while there are no results.
  static void RefreshResultsCurrency();
  // The Smoke grid of the open profile; null when it has none.
  static CSmokeView* FindSmokeView();

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnCloseCommand();
  afx_msg void OnNoDerating();
  afx_msg void OnStandardDerating();
  afx_msg void OnUpdateNoDerating(CCmdUI* pCmdUI);
  afx_msg void OnUpdateStandardDerating(CCmdUI* pCmdUI);
  afx_msg void OnDerateFile(UINT nID);
  afx_msg void OnUpdateDerateFile(CCmdUI* pCmdUI);
  afx_msg void OnDerateSettings();
  // Also rebuilds the file entries that follow it in the popup.
  afx_msg void OnUpdateDerateSettings(CCmdUI* pCmdUI);
  afx_msg void OnAddDerateFile();
  afx_msg void OnCreateDerateFile();
  afx_msg void OnUpdateDerateCommand(CCmdUI* pCmdUI);

 private:
  // Chooses no (0) or the standard (1) derating, when it is not chosen.
  void ChooseDerating(int type);
  // The grid's title as the results stand, with " *" when the derating changed since the run.
  static void ShowResultsTitle(CCorvantManager& manager, CSmokeView& view, bool deratingChanged);

  DECLARE_MESSAGE_MAP()
};
