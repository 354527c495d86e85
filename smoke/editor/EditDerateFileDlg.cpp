// The derate-file editor: opening, the grids' contents, committing a type,
// saving, deleting and closing. What the grids' cells do is in
// EditDerateFileCells.cpp.

#include "smoke/editor/EditDerateFileDlg.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/document/ActiveProfile.h"
#include "app/manager/CorvantManager.h"
#include "core/frame/ZWMainFrame.h"
#include "foundation/types/ZWString.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/PathName.h"
#include "server/interface/IQXServer.h"
#include "smoke/editor/DerateValue.h"

BEGIN_MESSAGE_MAP(CEditDerateFileDlg, CDialog)
  ON_BN_CLICKED(CEditDerateFileDlg::kDeleteTypes, OnDeleteTypes)
  ON_BN_CLICKED(CEditDerateFileDlg::kDeleteFactors, OnDeleteFactors)
  ON_BN_CLICKED(CEditDerateFileDlg::kSave, OnSave)
  ON_BN_CLICKED(CEditDerateFileDlg::kSaveAs, OnSaveAs)
  ON_BN_CLICKED(CEditDerateFileDlg::kClose, OnCloseButton)
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
END_MESSAGE_MAP()

namespace {

// Catalog messages of the editor.
constexpr unsigned long kSaveExtensionNotDrt = 2005;
constexpr unsigned long kDeleteTypesQuestion = 2069;
constexpr unsigned long kDeleteFactorsQuestion = 2070;
constexpr unsigned long kCloseNewQuestion = 2071;
constexpr unsigned long kCloseQuestion = 2072;
constexpr unsigned long kNotReadWrite = 2080;
constexpr unsigned long kEditorCannotCreate = 2081;
constexpr unsigned long kCannotEdit = 2077;
constexpr unsigned long kNotSaved = 2078;
constexpr unsigned long kEditorTypeNotWritable = 2079;
constexpr unsigned long kTypeWithoutCategory = 2086;

constexpr const char* kDerateExtension = ".drt";
constexpr const char* kSaveFilter = "Derate Files (*.drt)|*.drt; *.drt|All Files (*.*)|*.*||";
// Tooltip texts for the two delete buttons, loaded by id through CZWString in OnInitDialog.
constexpr UINT kDeleteTypeTip = 61466;
constexpr UINT kDeleteFactorTip = 61467;
// Widths handed to Setup for each grid's name column.
constexpr int kTypeNameWidth = 150;
constexpr int kFactorNameWidth = 130;
constexpr int kHelpTopic = 203;

// An empty path counts as absent without touching the filesystem. The error_code overload of
// exists turns a failing check into false instead of an exception.
bool FileExists(const CString& path) {
  std::error_code error;
  return !path.IsEmpty() && std::filesystem::exists(corvant::platform::ToNativePath(path.GetString()), error);
}

// Gives empty text when there is no server, otherwise the server's last error text; it fills the
// cannot-edit and not-saved messages.
std::string ServerError(IQXServer* server) {
  std::string text;
  if (server) server->GetLastErrorText(text);
  return text;
}

}  // namespace

// All loading happens here, before any window exists, so DoModal can refuse a dialog whose file
// could not be read. An empty path asks the server for a new derate object (null path, second
// argument 1); otherwise the named file is loaded. The template is read only when the edited file
// loaded and the template file exists, through a separate server from createInterface held by
// m_pTemplateServer, so the manager's server keeps the edited file.
CEditDerateFileDlg::CEditDerateFileDlg(CWnd* pParent, const CString& derateFile, const CString& templatePath,
                                       const CString& choiceText, BYTE changed)
    : CDialog(IDD, pParent),
      m_strFilePath(derateFile),
      m_strTemplatePath(templatePath),
      m_strChoiceText(choiceText),
      m_bChanged(changed) {
  // Without a main window there is no active manager to ask.
  CCorvantManager* manager = AfxGetMainWnd() ? GetActiveManager() : nullptr;
  if (manager && manager->EnsureServer()) m_pServer = manager->GetServer();
  if (!m_pServer) {
    m_strLoadError = "No analysis server is available.";
    return;
  }
  const bool fresh = m_strFilePath.IsEmpty();
  if (m_pServer->LoadDerateFile(fresh ? nullptr : m_strFilePath.GetString(), fresh ? 1 : 0) == 0) {
    m_pDerate = m_pServer->GetDerateObject();
  } else {
    m_strLoadError = ServerError(m_pServer).c_str();
  }
  if (!m_pDerate || !FileExists(m_strTemplatePath)) return;
  m_pTemplateServer.reset(createInterface());
  if (m_pTemplateServer && m_pTemplateServer->LoadDerateFile(m_strTemplatePath.GetString(), 1) == 0) {
    m_pTemplate = m_pTemplateServer->GetDerateObject();
  }
  // A template server that could not read its file is dropped, leaving m_pTemplate null and the
  // category list empty.
  if (!m_pTemplate) {
    m_pTemplateServer.reset();
    return;
  }
  std::vector<std::string> categories;
  m_pTemplate->GetCategories(categories);
  // The categories become one newline-separated string; categories A and B give "A\nB\n".
  // FillTypeGrid hands this string to the category column as its choices.
  for (const std::string& category : categories) m_strCategoryList += (category + "\n").c_str();
}

CEditDerateFileDlg::~CEditDerateFileDlg() = default;

// Refuses to show the dialog when the constructor got no derate object, reporting the path and the
// load error; the caller then sees IDCANCEL as if the user had cancelled.
INT_PTR CEditDerateFileDlg::DoModal() {
  if (!m_pDerate) {
    ShowCatalogMessage(kCorvantCatalog, kCannotEdit, 0, 0, m_strFilePath.GetString(), m_strLoadError.GetString());
    return IDCANCEL;
  }
  return CDialog::DoModal();
}

// Grids are subclassed and initialised before Setup. The type grid's name column is an edit cell
// and its category column a drop-down list; the factor grid is the other way round. Each grid gets
// its own combo box window, created as the grid's child and registered for the drop-down control
// id.
BOOL CEditDerateFileDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_typeGrid.SubclassDlgItem(kTypeGrid, this);
  m_factorGrid.SubclassDlgItem(kFactorGrid, this);
  m_typeGrid.Initialize();
  m_factorGrid.Initialize();
  m_typeGrid.Setup(this, CDerateGridWnd::kTypeGridTitle, "Device Category", kTypeNameWidth, GX_IDS_CTRL_EDIT,
                   GX_IDS_CTRL_CBS_DROPDOWNLIST, "Click here to add derate type");
  m_factorGrid.Setup(this, "Factor", "Value", kFactorNameWidth, GX_IDS_CTRL_CBS_DROPDOWNLIST, GX_IDS_CTRL_EDIT,
                     "Click here to add derating factor   ");
  for (CDerateGridWnd* grid : {&m_typeGrid, &m_factorGrid}) {
    auto* combo = new CGXComboBoxWnd(grid);
    combo->Create(WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 0, 0), grid, GX_IDS_CTRL_CBS_DROPDOWNLIST);
    grid->RegisterControl(GX_IDS_CTRL_CBS_DROPDOWNLIST, combo);
  }
  if (m_tooltip.Create(this)) {
    m_tooltip.AddTool(GetDlgItem(static_cast<int>(kDeleteTypes)), CZWString(kDeleteTypeTip));
    m_tooltip.AddTool(GetDlgItem(static_cast<int>(kDeleteFactors)), CZWString(kDeleteFactorTip));
    m_tooltip.Activate(TRUE);
  }
  // Filling the type grid also loads the first type's factors; cell (1,1) then puts the cursor on
  // that first type's name.
  FillTypeGrid();
  SetDlgItemText(kFileLabel, m_strFilePath);
  m_typeGrid.SetCurrentCell(1, 1);
  return TRUE;
}

// Help opens only when the main window is a CZWMainFrame; otherwise the button does nothing.
void CEditDerateFileDlg::OnHelpButton() {
  if (auto* frame = dynamic_cast<CZWMainFrame*>(AfxGetMainWnd())) {
    frame->ShowHelpTopic(kHelpTopic, this, static_cast<int>(m_nIDHelp));
  }
}

// ---- The grids' contents --------------------------------------------------------------

void CEditDerateFileDlg::FillTypeGrid() {
  // Row i+1 holds the i-th type name. A type with no category shows its own name in the category
  // column, so type "X" without a category shows "X" in both columns.
  std::vector<std::string> names;
  m_pDerate->GetTypeNames(names);
  m_typeGrid.SetDataRowCount(static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string category;
    m_pDerate->GetTypeCategory(names[i], category);
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    m_typeGrid.PutCell(row, 1, names[i].c_str());
    m_typeGrid.PutCell(row, 2, (category.empty() ? names[i] : category).c_str());
  }
  // The category column (column 2) takes the template's list as its choices; without a template
  // the list is empty.
  m_typeGrid.SetChoices(0, 2, m_strCategoryList);
  m_typeGrid.FitColumnsToData();
  // The first type becomes current at row 1. With no types, an empty name and row 0 clear the
  // factor grid and leave no current type.
  LoadFactors(names.empty() ? CString() : CString(names.front().c_str()), names.empty() ? 0 : 1);
}

// An empty type skips the derate object, so the factor grid gets zero data rows. Cells are written
// only while both vectors have an entry at that index. The type and row become current only after
// the grid shows them, and Commit reads them back.
void CEditDerateFileDlg::LoadFactors(const CString& type, int row) {
  std::vector<std::string> names;
  std::vector<double> values;
  if (!type.IsEmpty()) m_pDerate->GetTypeFactors(type.GetString(), names, values);
  m_factorGrid.SetDataRowCount(static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    const ROWCOL factorRow = static_cast<ROWCOL>(i + 1);
    m_factorGrid.PutCell(factorRow, 1, names[i].c_str());
    m_factorGrid.PutCell(factorRow, 2, corvant::smoke::FormatDerateValue(values[i]));
  }
  m_factorGrid.FitColumnsToData();
  m_strCurrentType = type;
  m_nCurrentTypeRow = row;
}

bool CEditDerateFileDlg::Commit() {
  const int row = m_nCurrentTypeRow;
  // Row 0, or a row past the grid's data after a delete, has nothing to commit and counts as
  // success.
  if (row < 1 || row > m_typeGrid.GetDataRowCount()) return true;
  const ROWCOL typeRow = static_cast<ROWCOL>(row);
  // The rows' edits still open in a cell come first.
  m_factorGrid.TransferCurrentCell(TRUE);
  const CString name = m_typeGrid.CellText(typeRow, 1);
  // The Trim in the check below changes category itself, so SetType receives the trimmed text.
  CString category = m_typeGrid.CellText(typeRow, 2);
  // A type without its category waits for it; a save names it (ReadyToWrite).
  if (name.IsEmpty() || category.Trim().IsEmpty()) return true;
  std::vector<std::string> names;
  std::vector<double> values;
  // Factor rows with an empty name are skipped, and each named row's value is parsed from column
  // 2, so names and values stay paired by index.
  for (int i = 1; i <= m_factorGrid.GetDataRowCount(); ++i) {
    const ROWCOL factorRow = static_cast<ROWCOL>(i);
    const CString factor = m_factorGrid.CellText(factorRow, 1);
    if (factor.IsEmpty()) continue;
    names.push_back(factor.str());
    values.push_back(corvant::smoke::ParseDerateValue(m_factorGrid.CellText(factorRow, 2)));
  }
  // Any nonzero result refuses the type. The user is told, and false stops ReadyToWrite and with
  // it every save.
  if (m_pDerate->SetType(name.str(), category.str(), names, values, 1) != 0) {
    ShowCatalogMessage(kCorvantCatalog, kEditorTypeNotWritable, 0, 0, name.GetString());
    return false;
  }
  // A renamed type goes under its old name; a new spelling of the same name is no rename.
  if (!m_strCurrentType.IsEmpty() && m_strCurrentType.CompareNoCase(name) != 0) {
    m_pDerate->RemoveTypes({m_strCurrentType.str()});
  }
  // The current type takes the new name, so the next commit of this row removes nothing again.
  m_strCurrentType = name;
  return true;
}

// ---- Saving -------------------------------------------------------------------------------

bool CEditDerateFileDlg::IsReadWrite(const CString& path) {
  // access with R_OK | W_OK gives 0 only when the file exists and this process may both read and
  // write it; a missing file gives false.
  return ::access(corvant::platform::ToNativePath(path.GetString()).c_str(), R_OK | W_OK) == 0;
}

// Commit runs first so the current type's grid rows are in the derate object before they are
// compared. Each named row's trimmed category must match the category held for that name, ignoring
// case; "resistor " shown against "Resistor" held passes. A blank category gives the
// without-category message; a mismatch or a failed lookup gives the not-writable message. The
// first failing row stops the check.
bool CEditDerateFileDlg::ReadyToWrite() {
  if (!Commit()) return false;
  for (int i = 1; i <= m_typeGrid.GetDataRowCount(); ++i) {
    const ROWCOL row = static_cast<ROWCOL>(i);
    const CString name = m_typeGrid.CellText(row, 1);
    // A row without a name holds no type.
    if (name.IsEmpty()) continue;
    CString shown = m_typeGrid.CellText(row, 2);
    shown.Trim();
    std::string held;
    if (m_pDerate->GetTypeCategory(name.str(), held) == 0 && !shown.IsEmpty() && shown.CompareNoCase(held.c_str()) == 0)
      continue;
    ShowCatalogMessage(kCorvantCatalog, shown.IsEmpty() ? kTypeWithoutCategory : kEditorTypeNotWritable, 0, 0,
                       name.GetString());
    return false;
  }
  return true;
}

bool CEditDerateFileDlg::WriteDerateFile(const char* path, const CString& shownPath) {
  // Save passes a null path and Save As the chosen one. On failure the server's last error text
  // joins shownPath in the message.
  if (m_pServer->SaveDerateFile(path) == 0) return true;
  ShowCatalogMessage(kCorvantCatalog, kNotSaved, 0, 0, shownPath.GetString(), ServerError(m_pServer).c_str());
  return false;
}

bool CEditDerateFileDlg::Save() {
  if (!m_pDerate) return false;
  // A new editor, or a file no longer on disk, goes to SaveAs to choose a path. Otherwise the file
  // must be readable and writable before ReadyToWrite commits and checks anything.
  if (m_strFilePath.IsEmpty() || !FileExists(m_strFilePath)) return SaveAs();
  if (!IsReadWrite(m_strFilePath)) {
    ShowCatalogMessage(kCorvantCatalog, kNotReadWrite, 0, 0, m_strFilePath.GetString());
    return false;
  }
  if (!ReadyToWrite() || !WriteDerateFile(nullptr, m_strFilePath)) return false;
  // m_bChanged is raised only when there were unsaved changes and the edited file is the one the
  // choice text names; saving an unchanged editor does not raise it.
  if (!m_bSaved && m_strFilePath == m_strChoiceText) m_bChanged = 1;
  m_bSaved = true;
  return true;
}

bool CEditDerateFileDlg::SaveAs() {
  // A type that cannot be written is refused before a file is chosen or made.
  if (!m_pDerate || !ReadyToWrite()) return false;
  corvant::platform::FileDialogRequest request;
  request.open = false;
  request.filter = kSaveFilter;
  request.initialPath = m_strFilePath.str();
  request.owner = GetSafeHwnd();
  std::string chosen;
  // A cancelled file dialog returns false with nothing written.
  if (!corvant::platform::Interaction().ChooseFile(request, &chosen)) return false;
  // The dialog's default extension.
  if (corvant::platform::SplitPath(chosen).ext.empty()) chosen += kDerateExtension;
  const CString path = chosen.c_str();
  // Any extension other than ".drt" only warns, and the save goes on under the chosen name. "data"
  // becomes "data.drt" with no warning; "data.txt" and "data.DRT" both warn, since the comparison
  // is exact.
  if (corvant::platform::SplitPath(chosen).ext != kDerateExtension) {
    ShowCatalogMessage(kCorvantCatalog, kSaveExtensionNotDrt, 0, 0);
  }
  // For a path that does not exist yet, opening it in append mode shows the file can be created
  // there. The probe file is removed at once, before the server writes.
  if (!FileExists(path)) {
    const std::string native = corvant::platform::ToNativePath(chosen);
    std::FILE* probe = std::fopen(native.c_str(), "a");
    if (!probe) {
      ShowCatalogMessage(kCorvantCatalog, kEditorCannotCreate, 0, 0, path.GetString());
      return false;
    }
    std::fclose(probe);
    std::filesystem::remove(native);
  } else if (!IsReadWrite(path)) {
    ShowCatalogMessage(kCorvantCatalog, kNotReadWrite, 0, 0, path.GetString());
    return false;
  }
  // The path is taken over only after the write succeeded, so a failed Save As leaves the dialog
  // on its former file.
  if (!WriteDerateFile(path.GetString(), path)) return false;
  const CString former = m_strFilePath;
  m_strFilePath = path;
  // Changed is raised when the written file is the choice text's and either the path is new to the
  // dialog or there were unsaved changes. A Save As to the same, already saved path leaves it
  // alone.
  if (path == m_strChoiceText && (path != former || !m_bSaved)) m_bChanged = 1;
  SetDlgItemText(kFileLabel, path);
  // Each successful Save As appends, so the same path can appear more than once.
  m_savedPaths.push_back(path);
  // The derate object is given the same path the dialog now shows.
  m_pDerate->SetFilePath(path.str());
  m_bSaved = true;
  return true;
}

// ---- Deleting and closing ------------------------------------------------------------------

std::vector<int> CEditDerateFileDlg::SelectedDataRows(CDerateGridWnd& grid) {
  // Rows outside 1 to the data row count, such as the header row, are dropped; the rest are sorted
  // and deduplicated. {3, 0, 3, 1} gives {1, 3}.
  std::vector<int> rows;
  for (ROWCOL row : grid.GetSelectedRowList(FALSE, TRUE)) {
    if (row >= 1 && static_cast<int>(row) <= grid.GetDataRowCount()) rows.push_back(static_cast<int>(row));
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void CEditDerateFileDlg::DeleteTypes() {
  // Only the rows picked go: two rows picked apart leave the one between.
  const std::vector<int> rows = SelectedDataRows(m_typeGrid);
  if (!m_pDerate || rows.empty()) return;
  std::vector<std::string> names;
  for (int row : rows) {
    const CString name = m_typeGrid.CellText(static_cast<ROWCOL>(row), 1);
    if (!name.IsEmpty()) names.push_back(name.str());
  }
  // Only picked rows that hold a name ask for confirmation and mark the editor unsaved. Picking
  // only blank rows removes them without asking.
  if (!names.empty()) {
    if (ShowCatalogMessage(kCorvantCatalog, kDeleteTypesQuestion, MB_YESNO | MB_ICONQUESTION, 0) != IDYES) return;
    m_bSaved = false;
  }
  // The type that stays current keeps its edits; a blank row deletes no type.
  const bool currentGoes = std::find(rows.begin(), rows.end(), m_nCurrentTypeRow) != rows.end();
  // If the current type stays, its edits are committed before the rows shift. If it goes, its name
  // as last committed is removed too, so a type renamed in the grid leaves no entry under its old
  // name.
  if (!currentGoes) Commit();
  if (currentGoes && !m_strCurrentType.IsEmpty()) names.push_back(m_strCurrentType.str());
  // The derate object removes by name and the grid by row number, so both lists are gathered
  // before either changes.
  m_pDerate->RemoveTypes(names);
  m_typeGrid.RemoveDataRows(rows);
  // No type is current afterwards, so no later Commit writes to a row number that now holds
  // another type.
  m_nCurrentTypeRow = 0;
  m_strCurrentType.Empty();
  const int remaining = m_typeGrid.GetDataRowCount();
  if (remaining > 0) {
    // The cursor goes to the first deleted row's position, clamped to the last remaining row.
    // Deleting rows 4 and 5 of 5 leaves 3 rows and puts it on row 3.
    m_typeGrid.SetCurrentCell(static_cast<ROWCOL>(std::min(rows.front(), remaining)), 1);
  } else {
    LoadFactors(CString(), 0);
    m_typeGrid.SetCurrentCell(2, 1);
  }
}

void CEditDerateFileDlg::DeleteFactors() {
  const std::vector<int> rows = SelectedDataRows(m_factorGrid);
  if (!m_pDerate || rows.empty()) return;
  // Confirmation and the unsaved mark are needed only when a picked row has a factor name. The
  // factors leave only the grid here; the derate object sees the change at the next commit.
  const bool named = std::any_of(rows.begin(), rows.end(), [&](int row) {
    return !m_factorGrid.CellText(static_cast<ROWCOL>(row), 1).IsEmpty();
  });
  if (named) {
    if (ShowCatalogMessage(kCorvantCatalog, kDeleteFactorsQuestion, MB_YESNO | MB_ICONQUESTION, 0) != IDYES) return;
    m_bSaved = false;
  }
  m_factorGrid.RemoveDataRows(rows);
  const int remaining = m_factorGrid.GetDataRowCount();
  // The cursor clamps the same way as after deleting types.
  m_factorGrid.SetCurrentCell(remaining > 0 ? static_cast<ROWCOL>(std::min(rows.front(), remaining)) : 2, 1);
}

void CEditDerateFileDlg::CloseEditor() {
  if (!m_bSaved) {
    // A new editor asks without a file name. Cancel keeps the dialog open, No discards the
    // changes, and Yes saves first.
    const int answer = m_strFilePath.IsEmpty()
                           ? ShowCatalogMessage(kCorvantCatalog, kCloseNewQuestion, MB_YESNOCANCEL | MB_ICONQUESTION, 0)
                           : ShowCatalogMessage(kCorvantCatalog, kCloseQuestion, MB_YESNOCANCEL | MB_ICONQUESTION, 0,
                                                m_strFilePath.GetString());
    if (answer == IDCANCEL) return;
    // A save that did not happen leaves the dialog open with the changes.
    if (answer == IDYES && !Save()) return;
  }
  // The template and its server are released before the dialog ends, and HasTemplate then reports
  // none.
  m_pTemplate = nullptr;
  m_pTemplateServer.reset();
  if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
  // The dialog always ends with IDCANCEL; the results go back through GetChangedFlag and
  // GetSavedPaths.
  EndDialog(IDCANCEL);
}
