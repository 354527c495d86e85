#pragma once
// The dialog: a window built from a dialog template (platform/mfc/
// DialogTemplate.h), with its controls, the template's font, and the data
// exchange between the controls and the dialog's members.
//
// DoModal creates the dialog, runs OnInitDialog (which loads the members
// into the controls), then has the interaction service answer it and
// destroys it. Its owner (the parent given, else the innermost modal window
// or the main window) is disabled while it is answered and enabled again
// before the dialog's window goes. OK (IDOK) saves the controls into the members and ends the
// dialog unless a value fails its check; Cancel (IDCANCEL), Escape and the
// title bar's close end it with IDCANCEL. Enter presses the focused push
// button, or else the default button. A dialog that OnInitDialog did not
// move is centred on its owner.
//
// Create makes a modeless dialog, shown when its template says WS_VISIBLE;
// EndDialog only hides it.

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/Font.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/Wnd.h"

#include "platform/mfc/DialogTemplate.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // Destroys a dialog window that still exists, and the template's controls.
  ~CDialog() override;

  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // The button or command that ended the dialog; -1 when it could not be created.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  // Dialog units to pixels, by the base units of the template's font.
  void MapDialogRect(LPRECT lpRect) const;
  // The template's size in pixels; empty without a template.
  CSize GetTemplateSize();
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  // The button Enter presses when the focus is not on a push button.
  void SetDefID(UINT nID);
  DWORD GetDefID() const;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  UINT m_nIDHelp = 0;  // the template's id; 0 for a template given by name

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  afx_msg void OnClose();
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;

  // Builds the window and the controls from the template and runs
  // OnInitDialog. As a child (a property page) the dialog has no frame and
  // sits at rect in its parent; a top-level dialog gets the template's style
  // and size.
  BOOL CreateFromTemplate(CWnd* pParentWnd, const RECT* childRect);
  // The template, loaded on first use; null when it is missing or broken.
  const corvant::mfc::DialogTemplate* Template();

  CWnd* m_pParentWnd = nullptr;
  std::string m_strTemplateName;
  corvant::mfc::ModalState m_modal;

  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateControls(const corvant::mfc::DialogTemplate& dialogTemplate);

  std::shared_ptr<const corvant::mfc::DialogTemplate> template_;
  // The template's, once it is loaded.
  corvant::mfc::DialogBaseUnits baseUnits_;
  CFont font_;
  UINT defaultId_ = IDOK;
  std::vector<std::unique_ptr<CWnd>> controls_;
};
