/*
 * Builds a dialog window and its controls from a dialog template and runs the dialog either
 * modally or modelessly. The template is loaded once and cached along with its base units, which
 * turn dialog units into pixels for the window's size and for each control. CreateFromTemplate
 * makes the window, sets the template's font, creates the controls and then sends WM_INITDIALOG,
 * whose handler calls OnInitDialog. DoModal and Create share this path and differ only in m_modal.
 * EndDialog reads m_modal to decide between ending the modal run and hiding the window.
 */
#include "platform/mfc/Dialog.h"

#include "platform/mfc/ComboFit.h"
#include "platform/mfc/DialogControls.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/DialogUnits.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/CommCtrl.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_WM_CLOSE()
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// DM_GETDEFID's mark of a valid answer.
constexpr WORD kHasDefaultId = 0x534B;

// The frame styles a property page leaves to its sheet.
constexpr DWORD kFrameStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE;

// The first enabled, visible control with WS_TABSTOP.
HWND FirstTabStop(HWND dialog) {
  for (HWND control = ::GetWindow(dialog, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return control;
  }
  return nullptr;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  // An id given through MAKEINTRESOURCE is stored as the template id, not as a name.
  if (lpszTemplateName && IS_INTRESOURCE(lpszTemplateName)) {
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszTemplateName));
  } else if (lpszTemplateName) {
    m_strTemplateName = lpszTemplateName;
  }
}

CDialog::~CDialog() {
  // The controls' objects go after their windows.
  if (m_hWnd) DestroyWindow();
  controls_.clear();
}

const corvant::mfc::DialogTemplate* CDialog::Template() {
  if (!template_) {
    auto loaded = std::make_shared<corvant::mfc::DialogTemplate>();
    const bool found = m_strTemplateName.empty() ? corvant::mfc::LoadDialogTemplate(m_nIDHelp, *loaded)
                                                 : corvant::mfc::LoadDialogTemplate(m_strTemplateName.c_str(), *loaded);
    // Nothing is cached on failure, so a later call tries to load the template again.
    if (!found) return nullptr;
    baseUnits_ = corvant::mfc::TemplateBaseUnits(*loaded);
    template_ = std::move(loaded);
  }
  return template_.get();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  // The cached template is dropped only when it belonged to a different id or to a name.
  if (nIDTemplate != m_nIDHelp || !m_strTemplateName.empty()) template_.reset();
  m_nIDHelp = nIDTemplate;
  m_strTemplateName.clear();
  return Create(static_cast<LPCTSTR>(nullptr), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (lpszTemplateName) {
    template_.reset();
    m_nIDHelp = 0;
    m_strTemplateName = lpszTemplateName;
  }
  // Clearing m_modal makes EndDialog hide this dialog instead of ending a modal run.
  m_modal = {};
  m_pParentWnd = pParentWnd;
  if (!CreateFromTemplate(pParentWnd, nullptr)) return FALSE;
  if (Template()->style & WS_VISIBLE) ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

QWidget* CDialog::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  return corvant::mfc::CreateDialogWidget(cs, parentWidget);
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, const RECT* childRect) {
  const corvant::mfc::DialogTemplate* dialogTemplate = Template();
  if (!dialogTemplate || m_hWnd) return FALSE;
  DWORD style = 0;
  RECT rect;
  if (childRect) {
    // As a child, the template's frame styles are dropped and the given rect is used in place of
    // the template's size.
    style = (dialogTemplate->style & ~kFrameStyles) | WS_CHILD | DS_CONTROL;
    rect = *childRect;
  } else {
    // WS_VISIBLE is removed so the window is not shown before its controls exist and WM_INITDIALOG
    // has run; Create shows it afterwards when the template asks.
    style = (dialogTemplate->style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    rect = CRect(CPoint(0, 0), GetTemplateSize());
  }
  if (!CreateEx(0, "#32770", dialogTemplate->caption.c_str(), style, rect, pParentWnd, 0)) return FALSE;
  font_.DeleteObject();
  // CreatePointFont takes tenths of a point, so a 9-point template asks for 90.
  font_.CreatePointFont(dialogTemplate->pointSize * 10, dialogTemplate->faceName.c_str());
  SetFont(&font_, FALSE);
  // If any control fails to be created, the half-built dialog is destroyed and WM_INITDIALOG is
  // never sent.
  if (!CreateControls(*dialogTemplate)) {
    DestroyWindow();
    return FALSE;
  }
  CRect before;
  GetWindowRect(&before);
  SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(m_hWnd)), 0);
  // OnInitDialog may have destroyed the window; creation then reports failure.
  if (!m_hWnd) return FALSE;
  CRect after;
  GetWindowRect(&after);
  // A dialog that placed itself keeps its place; the others are centred.
  if (!childRect && after == before) CenterWindow(pParentWnd);
  return TRUE;
}

BOOL CDialog::CreateControls(const corvant::mfc::DialogTemplate& dialogTemplate) {
  controls_.clear();
  // Reset before the loop; the last BS_DEFPUSHBUTTON control that answers DLGC_BUTTON becomes the
  // default.
  defaultId_ = IDOK;
  for (const corvant::mfc::DialogControlTemplate& item : dialogTemplate.controls) {
    std::unique_ptr<CWnd> control = corvant::mfc::MakeDialogControl(item.className);
    const RECT rect = corvant::mfc::DialogUnitsToPixels(item.rect, baseUnits_);
    if (!control->CreateEx(0, item.className.c_str(), item.text.c_str(), item.style, rect, this,
                           static_cast<UINT>(item.id))) {
      return FALSE;
    }
    control->SetFont(&font_, FALSE);
    if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && ::SendMessage(*control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) {
      defaultId_ = static_cast<UINT>(item.id);
    }
    controls_.push_back(std::move(control));
  }
  return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM wParam, LPARAM) {
  const BOOL focusFirst = OnInitDialog();
  // The dialog has filled its drop-downs now.
  if (m_hWnd) corvant::mfc::WidenCombosToChoices(*this);
  // Focus moves to the first tab stop only when OnInitDialog returns TRUE and a tab stop was
  // found.
  if (focusFirst && m_hWnd && wParam) {
    if (CWnd* first = CWnd::FromHandle(reinterpret_cast<HWND>(wParam))) GotoDlgCtrl(first);
  }
  return focusFirst;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  CWnd* owner = corvant::mfc::ModalParentWindow(m_pParentWnd);
  m_modal = {};
  // Set before creation so that an EndDialog called from OnInitDialog goes through EndModal.
  m_modal.active = true;
  if (!CreateFromTemplate(owner, nullptr)) {
    m_modal.active = false;
    return -1;
  }
  const int result = corvant::mfc::RunModal(*this, m_nIDHelp, m_modal);
  m_modal.active = false;
  if (m_hWnd) DestroyWindow();
  return result;
}

void CDialog::EndDialog(int nResult) {
  if (m_modal.active) {
    corvant::mfc::EndModal(*this, m_modal, nResult);
  } else {
    // A modeless dialog only records the result and hides; its window stays until it is destroyed.
    m_modal.ended = true;
    m_modal.result = nResult;
    ShowWindow(SW_HIDE);
  }
}

void CDialog::OnOK() {
  // A value that fails its check leaves the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Closing from the title bar is handled as a press of IDCANCEL.
void CDialog::OnClose() { corvant::mfc::PressButton(*this, IDCANCEL); }

void CDialog::MapDialogRect(LPRECT lpRect) const { *lpRect = corvant::mfc::DialogUnitsToPixels(*lpRect, baseUnits_); }

CSize CDialog::GetTemplateSize() {
  const corvant::mfc::DialogTemplate* dialogTemplate = Template();
  if (!dialogTemplate) return CSize();
  return CSize(corvant::mfc::DialogUnitsToPixelsX(dialogTemplate->width, baseUnits_),
               corvant::mfc::DialogUnitsToPixelsY(dialogTemplate->height, baseUnits_));
}

LRESULT CDialog::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl) return;
  pWndCtrl->SetFocus();
  if (pWndCtrl->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::SetDefID(UINT nID) { defaultId_ = nID; }

// The high word carries the mark that callers check for a valid answer.
DWORD CDialog::GetDefID() const { return MAKELONG(static_cast<WORD>(defaultId_), kHasDefaultId); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  return corvant::mfc::TranslateDialogKey(*this, *pMsg, static_cast<int>(defaultId_));
}
