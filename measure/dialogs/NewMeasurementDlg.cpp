/*
 * Runs the dialog in which a measurement or trace expression is written. The profile combo chooses
 * which profile's ".vtl" file supplies the macros and goal functions; the variable list shows the
 * design's output variables through a wildcard filter and the kind boxes; the function list shows
 * the category picked in the category combo. Releasing the mouse, or the space bar, on either list
 * inserts its selected entry into the expression edit, and CaretAfterInsert places the caret for
 * the next argument. Enter in the filter edit applies a pattern, OK refuses an expression
 * CheckMeasurementText rejects, and trace mode drops the goal-function category and uses the trace
 * captions and help.
 */
#include "measure/dialogs/NewMeasurementDlg.h"

#include "app/document/CorvantDoc.h"
#include "core/controls/ListBoxExtent.h"
#include "core/frame/ZWMainFrame.h"
#include "core/grid/QXGridView.h"
#include "foundation/system/ZWSplitPath.h"
#include "foundation/types/ZWString.h"
#include "measure/defs/VistelFunctions.h"
#include "measure/dialogs/CaretAfterInsert.h"
#include "measure/dialogs/MeasurementCheck.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/WinUser.h"

BEGIN_MESSAGE_MAP(CNewMeasurementDlg, CDialog)
  ON_CBN_SELENDOK(CNewMeasurementDlg::kProfileCombo, OnSelEndOkProfile)
  ON_CBN_SELENDOK(CNewMeasurementDlg::kCategoryCombo, OnSelEndOkCategory)
  ON_EN_CHANGE(CNewMeasurementDlg::kFilterEdit, OnChangeFilter)
  ON_BN_CLICKED(CNewMeasurementDlg::kVoltagesBox, OnVoltages)
  ON_BN_CLICKED(CNewMeasurementDlg::kCurrentsBox, OnCurrents)
  ON_BN_CLICKED(CNewMeasurementDlg::kPowerBox, OnPower)
  ON_COMMAND(IDHELP, OnHelp)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The kinds' boxes keep their state for the rest of the process: each new
// dialog opens with the boxes as the last one left them.
int g_nVoltages = 1;
int g_nCurrents = 1;
int g_nPower = 1;

// Captions and help.
constexpr UINT kEditMeasurementCaption = 3750;
constexpr UINT kNewTraceCaption = 3800;
constexpr UINT kEditTraceCaption = 3801;
constexpr int kMeasurementHelpTopic = 108;
constexpr int kTraceHelpTopic = 125;
constexpr DWORD kTraceHelpContext = 124;

// A wildcard is a "*" or a "?".
bool HasWildcard(const CString& text) { return text.FindOneOf("*?") >= 0; }

}  // namespace

// m_pDocument is null when there is no view or its document is not a CCorvantDoc; then the profile
// combo stays empty.
CNewMeasurementDlg::CNewMeasurementDlg(CQXGridView* pView, const CString& strProfileName,
                                       const CString& strExpression, int nTraceMode)
    : CDialog(IDD, pView),
      m_strExpression(strExpression),
      m_pDocument(pView ? dynamic_cast<CCorvantDoc*>(pView->GetDocument()) : nullptr),
      m_bTraceMode(nTraceMode != 0),
      m_strInitialProfile(strProfileName) {}

CNewMeasurementDlg::~CNewMeasurementDlg() = default;

// Returns the lower-case name, or an empty text while no profile is selected.
CString CNewMeasurementDlg::GetSelectedProfileName() const {
  if (m_nSelectedProfile < 0) return CString();
  CString name = m_profiles[static_cast<std::size_t>(m_nSelectedProfile)].GetProfileName();
  return name.MakeLower();
}

void CNewMeasurementDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kProfileCombo, m_profileCombo);
  DDX_Control(pDX, kExpressionEdit, m_expressionEdit);
  DDX_Control(pDX, kFullListLabel, m_fullListLabel);
  DDX_Control(pDX, kCountLabel, m_countLabel);
  DDX_Control(pDX, kCurrentsBox, m_currentsBox);
  DDX_Control(pDX, kVoltagesBox, m_voltagesBox);
  DDX_Control(pDX, kPowerBox, m_powerBox);
  DDX_Control(pDX, kFunctionList, m_functionList);
  DDX_Control(pDX, kCategoryCombo, m_categoryCombo);
  DDX_Control(pDX, kVariableList, m_variableList);
  // The kind boxes are bound to the process-wide flags: they are set from them at initialisation
  // and written back when OK runs the data exchange.
  DDX_Check(pDX, kVoltagesBox, g_nVoltages);
  DDX_Check(pDX, kCurrentsBox, g_nCurrents);
  DDX_Check(pDX, kPowerBox, g_nPower);
  DDX_Text(pDX, kFilterEdit, m_strFilter);
  // The initial expression goes into the edit at initialisation and the edited one back into
  // m_strExpression at OK.
  DDX_Text(pDX, kExpressionEdit, m_strExpression);
}

BOOL CNewMeasurementDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Profiles come first so that LoadDefinitions knows the selected profile; the filter is applied
  // before any kind is shown, because ShowVariableKind adds only variables that match it.
  FillProfileCombo();
  LoadOutputVariables();
  ApplyFilter();
  if (g_nVoltages) ShowVariableKind(OutputVariables::kVoltages, true);
  if (g_nCurrents) ShowVariableKind(OutputVariables::kCurrents, true);
  if (g_nPower) ShowVariableKind(OutputVariables::kPower, true);
  // Magnetic variables have no box and are always shown here.
  ShowVariableKind(OutputVariables::kMagnetic, true);
  m_builtins = BuildFunctionList();
  LoadDefinitions();

  for (const char* category : {kOperatorsCategory, kMacrosCategory, kMeasurementsCategory})
    m_categoryCombo.AddString(category);
  // Trace mode removes the third category (the goal functions) and shows the operators; otherwise
  // the goal functions are shown first.
  if (m_bTraceMode) {
    m_categoryCombo.DeleteString(2);
    m_categoryCombo.SetCurSel(0);
  } else if (m_categoryCombo.GetCount() > 2) {
    m_categoryCombo.SetCurSel(2);
  }
  FillFunctionList();

  // A new expression leaves the default focus (TRUE) and, outside trace mode, the resource's
  // caption.
  if (m_strExpression.IsEmpty()) {
    if (m_bTraceMode) {
      SetWindowText(CZWString(kNewTraceCaption));
      SetWindowContextHelpId(kTraceHelpContext);
    }
    return TRUE;
  }
  // An existing expression is focused and selected whole, so typing replaces it; FALSE because the
  // focus has been set here.
  GotoDlgCtrl(&m_expressionEdit);
  m_expressionEdit.SetSel(0, -1);
  m_expressionEdit.SendMessage(EM_SCROLLCARET);
  SetWindowText(CZWString(m_bTraceMode ? kEditTraceCaption : kEditMeasurementCaption));
  if (m_bTraceMode) SetWindowContextHelpId(kTraceHelpContext);
  return FALSE;
}

void CNewMeasurementDlg::OnOK() {
  CString expression;
  m_expressionEdit.GetWindowText(expression);
  // A refused expression keeps the dialog open with the focus back in the edit.
  if (!AcceptMeasurementText(expression)) {
    GotoDlgCtrl(&m_expressionEdit);
    return;
  }
  // CDialog::OnOK runs the data exchange, storing the box flags and m_strExpression, and closes
  // the dialog.
  CDialog::OnOK();
}

// ---- Profiles ------------------------------------------------------------------------

void CNewMeasurementDlg::FillProfileCombo() {
  CCorvantManager* manager = m_pDocument ? m_pDocument->GetManager() : nullptr;
  if (!manager) return;
  // MakeLower changes `name` in place, so the stored copy and the combo both get the lower-case
  // name.
  m_profiles = manager->GetSimulationProfiles();
  for (CQXProfile& profile : m_profiles) {
    CString name = profile.GetProfileName();
    profile.SetProfileName(name.MakeLower());
    m_profileCombo.AddString(name);
  }
  if (m_profileCombo.GetCount() == 0) return;
  // SelectString from -1 searches the whole combo for an item beginning with the text; with no
  // initial name or no match the first profile is selected.
  if (m_strInitialProfile.IsEmpty() || m_profileCombo.SelectString(-1, m_strInitialProfile) == CB_ERR)
    m_profileCombo.SetCurSel(0);
  CString selected;
  m_profileCombo.GetLBText(m_profileCombo.GetCurSel(), selected);
  m_nSelectedProfile = FindProfile(selected);
}

int CNewMeasurementDlg::FindProfile(const CString& text) const {
  for (std::size_t i = 0; i < m_profiles.size(); ++i) {
    if (m_profiles[i].GetProfileName().CompareNoCase(text) == 0) return static_cast<int>(i);
  }
  // A name found nowhere falls back to the first profile; -1 only when there are no profiles.
  return m_profiles.empty() ? -1 : 0;
}

void CNewMeasurementDlg::OnSelEndOkProfile() {
  const int selected = m_profileCombo.GetCurSel();
  if (selected != CB_ERR) {
    CString text;
    m_profileCombo.GetLBText(selected, text);
    m_nSelectedProfile = FindProfile(text);
  }
  // The output variables belong to the design, not to the profile: only the
  // definitions change.
  LoadDefinitions();
  // The function list is refilled so the macro and goal-function categories show the new profile's
  // definitions.
  FillFunctionList();
}

// ---- Output variables -----------------------------------------------------------------

void CNewMeasurementDlg::LoadOutputVariables() {
  CCorvantManager* manager = m_pDocument ? m_pDocument->GetManager() : nullptr;
  m_variables.Load(manager ? manager->GetAliasService() : nullptr);
}

// Returns true only when a new wildcard pattern was applied, so the caller must rebuild the
// variable list. A blank filter means "*"; the same pattern again with a non-empty list does
// nothing; a text without wildcard restores the previous pattern.
bool CNewMeasurementDlg::ApplyFilter() {
  CString edited;
  GetDlgItemText(kFilterEdit, edited);
  CString filter = edited;
  filter.Trim();
  if (filter.IsEmpty()) filter = "*";
  if (m_strPreviousFilter.IsEmpty()) m_strPreviousFilter = "*";
  bool applied = false;
  // An empty list forces the pattern to be applied again even when it is unchanged.
  if (filter.CompareNoCase(m_strPreviousFilter) == 0 && m_variableList.GetCount() > 0) {
    applied = false;
  } else if (!HasWildcard(filter)) {
    // A plain text only finds an item (OnChangeFilter); the filter stays.
    filter = m_strPreviousFilter;
  } else {
    m_variables.ApplyPattern(filter.str());
    m_strPreviousFilter = filter;
    m_fullListLabel.SetWindowText(filter == "*" ? "Full List" : "Partial List");
    applied = true;
  }
  // The edit is rewritten when the effective filter differs, e.g. a blank becomes "*" and a plain
  // name turns back into the previous pattern, with the caret at its end.
  if (edited.CompareNoCase(filter) != 0) {
    SetDlgItemText(kFilterEdit, filter);
    if (CEdit* edit = dynamic_cast<CEdit*>(GetDlgItem(kFilterEdit)))
      edit->SetSel(filter.GetLength(), filter.GetLength());
  }
  return applied;
}

// Turning a kind on appends its matching variables at the end of the list; turning it off deletes
// every row whose first character is that kind's letter.
void CNewMeasurementDlg::ShowVariableKind(OutputVariables::Kind kind, bool on) {
  BeginWaitCursor();
  if (on) {
    for (const OutputVariable& variable : m_variables.Of(kind))
      if (variable.matchesFilter) m_variableList.AddString(variable.text.c_str());
  } else {
    // Walking from the bottom keeps each deletion from shifting rows not yet visited.
    for (int i = m_variableList.GetCount() - 1; i >= 0; --i) {
      CString text;
      m_variableList.GetText(i, text);
      if (!text.IsEmpty() && text[0] == OutputVariables::LetterOf(kind))
        m_variableList.DeleteString(static_cast<UINT>(i));
    }
  }
  UpdateVariableCount();
  EndWaitCursor();
}

void CNewMeasurementDlg::RebuildVariableList() {
  m_variableList.ResetContent();
  // Rebuilds in the order voltages, currents, power, from the flags the boxes last set.
  const std::pair<OutputVariables::Kind, int> kinds[] = {
      {OutputVariables::kVoltages, g_nVoltages},
      {OutputVariables::kCurrents, g_nCurrents},
      {OutputVariables::kPower, g_nPower}};
  for (const auto& [kind, shown] : kinds) {
    if (!shown) continue;
    for (const OutputVariable& variable : m_variables.Of(kind))
      if (variable.matchesFilter) m_variableList.AddString(variable.text.c_str());
  }
  UpdateVariableCount();
}

void CNewMeasurementDlg::UpdateVariableCount() {
  UpdateListBoxHorizontalExtent(&m_variableList);
  CString count;
  // The label shows the rows the list holds, e.g. "12 items".
  count.Format("%d items", m_variableList.GetCount());
  m_countLabel.SetWindowText(count);
}

void CNewMeasurementDlg::OnChangeFilter() {
  CString text;
  GetDlgItemText(kFilterEdit, text);
  // A wildcard text only clears the selection; the pattern is applied when Enter is pressed.
  if (HasWildcard(text)) {
    m_variableList.SetCurSel(-1);
    return;
  }
  // Finds the item as the user types, without filtering.
  m_variableList.SetCurSel(m_variableList.FindString(-1, text));
}

void CNewMeasurementDlg::OnKindBox(OutputVariables::Kind kind, CButton& box, int& state) {
  // The box's new state goes into the process-wide flag before the list changes, so the next
  // dialog opens with it.
  state = box.GetCheck();
  ShowVariableKind(kind, state != 0);
}

void CNewMeasurementDlg::OnVoltages() { OnKindBox(OutputVariables::kVoltages, m_voltagesBox, g_nVoltages); }

void CNewMeasurementDlg::OnCurrents() { OnKindBox(OutputVariables::kCurrents, m_currentsBox, g_nCurrents); }

void CNewMeasurementDlg::OnPower() { OnKindBox(OutputVariables::kPower, m_powerBox, g_nPower); }

// ---- Functions, macros and goal functions -------------------------------------------------

void CNewMeasurementDlg::LoadDefinitions() {
  // A fresh library replaces the previous one on each load; with no selected profile the path
  // stays empty.
  m_pLibrary = std::make_unique<CVistelFunctions>();
  CString path;
  if (m_nSelectedProfile >= 0) {
    const CZWSplitPath split(m_profiles[static_cast<std::size_t>(m_nSelectedProfile)].GetProfilePath());
    path.Format("%s%s%s", split.GetDriveDir().GetString(), split.GetName(), ".vtl");
  }
  // A missing or faulty file leaves its categories empty or partial; the
  // dialog works on with what there is.
  m_pLibrary->Load(path);
  m_definitions = BuildDefinitionEntries(*m_pLibrary);
}

CString CNewMeasurementDlg::SelectedCategory() const {
  CString category;
  const int selected = m_categoryCombo.GetCurSel();
  if (selected != CB_ERR) m_categoryCombo.GetLBText(selected, category);
  return category;
}

void CNewMeasurementDlg::FillFunctionList() {
  const CString category = SelectedCategory();
  // Until a library exists and a category is selected the list keeps its contents.
  if (!m_pLibrary || category.IsEmpty()) return;
  m_functionList.ResetContent();
  if (category == kOperatorsCategory) {
    for (const std::string& entry : m_builtins) m_functionList.AddString(entry.c_str());
  } else {
    // Every category other than the operators and the macros shows the goal functions.
    const auto& entries = category == kMacrosCategory ? m_definitions.macros : m_definitions.goalFunctions;
    for (const DefinitionEntry& entry : entries) m_functionList.AddString(entry.shown.c_str());
  }
  UpdateListBoxHorizontalExtent(&m_functionList);
}

void CNewMeasurementDlg::OnSelEndOkCategory() { FillFunctionList(); }

// ---- Inserting ------------------------------------------------------------------------------

void CNewMeasurementDlg::InsertSelection(bool fromVariables) {
  std::string text;
  if (fromVariables) {
    const int selected = m_variableList.GetCurSel();
    if (selected == LB_ERR) return;
    CString variable;
    m_variableList.GetText(selected, variable);
    text = variable.str();
  } else {
    const int selected = m_functionList.GetCurSel();
    if (selected == LB_ERR || !m_pLibrary) return;
    const auto index = static_cast<std::size_t>(selected);
    const CString category = SelectedCategory();
    if (category == kOperatorsCategory) {
      // Operators and built-in functions insert their text without blanks, e.g. "PWR(,)".
      if (index < m_builtins.size()) text = InsertedText(m_builtins[index]);
    } else {
      const auto& entries = category == kMacrosCategory ? m_definitions.macros : m_definitions.goalFunctions;
      if (index < entries.size()) text = entries[index].callTemplate;
    }
  }
  if (text.empty()) return;
  // The focus alone: the edit keeps its selection, which the text replaces.
  m_expressionEdit.SetFocus();
  // TRUE lets the replacement be undone in the edit.
  m_expressionEdit.ReplaceSel(text.c_str(), TRUE);
  int start = 0;
  int end = 0;
  // After ReplaceSel the selection is empty and `end` is the position right after the inserted
  // text.
  m_expressionEdit.GetSel(start, end);
  CString whole;
  m_expressionEdit.GetWindowText(whole);
  // Inserting "PWR(,)" into an empty edit gives end 6 and caret 4, right after the "(".
  const int caret = CaretAfterInsert(end, text, whole.str());
  m_expressionEdit.SetSel(caret, caret);
  m_expressionEdit.SendMessage(EM_SCROLLCARET);
}

BOOL CNewMeasurementDlg::PreTranslateMessage(MSG* pMsg) {
  const HWND variables = m_variableList.GetSafeHwnd();
  const HWND functions = m_functionList.GetSafeHwnd();
  // A click is handled on button release, when the list already shows the clicked item as
  // selected; the space bar counts only while the list holds the focus.
  const bool released = pMsg->message == WM_LBUTTONUP ||
                        (pMsg->message == WM_KEYUP && pMsg->wParam == VK_SPACE && ::GetFocus() == pMsg->hwnd);
  if (released && variables && pMsg->hwnd == variables) InsertSelection(true);
  if (released && functions && pMsg->hwnd == functions) InsertSelection(false);
  // Enter in the filter edit is consumed (TRUE), so it never reaches the dialog's default button.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == ::GetDlgItem(m_hWnd, kFilterEdit)) {
    if (ApplyFilter()) RebuildVariableList();
    // The count label is updated even when no new pattern was applied.
    UpdateVariableCount();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CNewMeasurementDlg::OnHelp() {
  auto* frame = dynamic_cast<CZWMainFrame*>(AfxGetMainWnd());
  if (!frame) return;
  // Trace mode and measurement mode show different help topics, with the window's context help id
  // either way.
  frame->ShowHelpTopic(m_bTraceMode ? kTraceHelpTopic : kMeasurementHelpTopic, this,
                       static_cast<int>(GetWindowContextHelpId()));
}
