#pragma once
// The "Edit Derate File" dialog: the derate types of a derate file with
// their device categories on the left, the derating factors of the selected
// type on the right. The analysis server reads and writes the file and keeps
// its derate object; a second server reads the standard derating template,
// which gives the categories, the names reserved for its own types, and for
// each category the factors a type may have with their standard values.
//
// The factor grid's rows reach the derate object when their type is
// committed: when another type is selected and before every save. Save and
// Save As write through the server's safe save; a save that does not happen
// keeps every change in the dialog and the file on disk as it was.
//
// A dialog without a derate object (the server could not read the file)
// does not open: DoModal says why and answers IDCANCEL.

#include <memory>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "smoke/editor/DerateGridWnd.h"

class IQXDerate;
class IQXServer;

class CEditDerateFileDlg : public CDialog, public DerateGridOwner {
 public:
  static constexpr UINT IDD = 286;
  // Controls and commands.
  static constexpr int kFileLabel = 4054;
  static constexpr int kFactorGrid = 4055;
  static constexpr int kTypeGrid = 4056;
  static constexpr UINT kDeleteTypes = 4057;
  static constexpr UINT kDeleteFactors = 4059;
  static constexpr UINT kSave = 4062;
  static constexpr UINT kSaveAs = 4063;
  static constexpr UINT kClose = 4064;

  // Loads the file (empty: a new derate file) through the active manager's
  // server, and the template through a server of its own when its file is
  // there. changed comes back through GetChangedFlag.
  CEditDerateFileDlg(CWnd* pParent, const CString& derateFile, const CString& templatePath,
                     const CString& choiceText, BYTE changed);
  ~CEditDerateFileDlg() override;

  INT_PTR DoModal() override;

  // Set when a save wrote the file whose path is the choice text.
  BYTE GetChangedFlag() const { return m_bChanged; }
  // Every path Save As wrote, in order.
  const std::vector<CString>& GetSavedPaths() const { return m_savedPaths; }
  bool HasDerateObject() const { return m_pDerate != nullptr; }
  bool HasTemplate() const { return m_pTemplate != nullptr; }
  bool IsSaved() const { return m_bSaved; }
  const CString& GetFilePath() const { return m_strFilePath; }
  const CString& GetChoiceText() const { return m_strChoiceText; }
  CDerateGridWnd& TypeGrid() { return m_typeGrid; }
  CDerateGridWnd& FactorGrid() { return m_factorGrid; }

  // The commands, as their buttons run them. Save and SaveAs answer whether
  // the file was written.
  bool Save();
  bool SaveAs();
  void DeleteTypes();
  void DeleteFactors();
  // Asks about unsaved changes, then ends the dialog unless the user stays.
  void CloseEditor();

  // ---- The grids' requests (DerateGridOwner) ----
  BOOL ValidateGridCell(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) override;
  void ModifyGridCell(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) override;
  void GridCellEntered(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) override;
  void AddGridRow(CDerateGridWnd& grid) override;
  void DeleteGridRows(CDerateGridWnd& grid) override;
  void SortGrid(CDerateGridWnd& grid, ROWCOL nCol) override;


 protected:
  BOOL OnInitDialog() override;
  // Enter presses no hidden OK; Escape and the close box ask as Close does.
  void OnOK() override {}
  void OnCancel() override { CloseEditor(); }
  void DoDataExchange(CDataExchange*) override {}

  afx_msg void OnDeleteTypes() { DeleteTypes(); }
  afx_msg void OnDeleteFactors() { DeleteFactors(); }
  afx_msg void OnSave() { Save(); }
  afx_msg void OnSaveAs() { SaveAs(); }
  afx_msg void OnCloseButton() { CloseEditor(); }
  afx_msg void OnHelpButton();

 private:
  // Fills the type grid from the derate object; the first type is current.
  void FillTypeGrid();
  // Shows the type's factors (none for an empty name) and makes it current.
  void LoadFactors(const CString& type, int row);
  // Writes the current type's row and factors into the derate object;
  // false (with a message) when the derate object refuses them.
  bool Commit();
  // The template's factor names and standard values of a category.
  bool TemplateFactors(const CString& category, std::vector<std::string>& names, std::vector<double>& values);
  // The factor choices of the factor grid's cell: the template's names for
  // the current category that no other row holds.
  void RenewFactorChoices(ROWCOL nRow);
  // The data rows a delete command works on, ascending: the rows picked,
  // else the current cell's; none outside the data rows.
  static std::vector<int> SelectedDataRows(CDerateGridWnd& grid);
  // The template's first factor name for the current type's category that
  // no factor row holds, with its standard value; false when none is left
  // (or there is no template).
  bool FreeTemplateFactor(CString& name, double& value);
  // Whether a file can be read and written.
  static bool IsReadWrite(const CString& path);
  // Commits the current type, then whether every type the grid shows is in
  // the derate object as shown; false with a message naming the first that
  // a derate file cannot hold and why, before anything is written.
  bool ReadyToWrite();
  // Writes the derate object to the path (null: its own file); false with
  // the message of a save that failed.
  bool WriteDerateFile(const char* path, const CString& shownPath);

  CDerateGridWnd m_typeGrid;
  CDerateGridWnd m_factorGrid;
  CToolTipCtrl m_tooltip;
  CString m_strFilePath;
  CString m_strTemplatePath;
  CString m_strChoiceText;
  CString m_strCategoryList;
  CString m_strCurrentType;
  int m_nCurrentTypeRow = 0;
  BYTE m_bChanged = 0;
  bool m_bSaved = true;
  std::vector<CString> m_savedPaths;
  CString m_strLoadError;
  IQXServer* m_pServer = nullptr;  // the manager's
  IQXDerate* m_pDerate = nullptr;
  std::unique_ptr<IQXServer> m_pTemplateServer;
  IQXDerate* m_pTemplate = nullptr;

  DECLARE_MESSAGE_MAP()
};
