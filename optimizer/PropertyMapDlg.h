#pragma once
// The "Parameters Selection" dialog (resource 3863): the design's component
// parameters from its property map, one line each with the parameter's
// original value and range, sorted by component and parameter (case
// ignored); the user picks any number of them for the optimizer.
//
//   CPropertyMapDlg dialog(&manager->LoadPropertyMap(), 4, this);
//   if (dialog.DoModal() == IDOK && dialog.GetSelectedCount() > 0)
//     for (const CQXPropertyMap& entry : manager->GetPropertyMap()) if (entry.GetSelected()) Use(entry);
//
// OK hands the caller's list the dialog's sorted copy with the chosen
// entries' selected flags set; Cancel leaves it alone.

#include <vector>

#include "model/QXPropertyMap.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

class CPropertyMapDlg : public CDialog {
 public:
  static constexpr UINT IDD = 3863;
  static constexpr int kList = 3864;

  // The list may be null (the dialog then lists nothing).
  CPropertyMapDlg(std::vector<CQXPropertyMap>* pPropertyMap, int nSignificantDigits, CWnd* pParent);

  int GetSelectedCount() const { return m_nSelected; }
  // The copy as the list shows it, top to bottom.
  std::vector<const CQXPropertyMap*> GetShownEntries() const;
  CListCtrl& GetList() { return m_list; }

  // Whether entry a comes before entry b in the list: by component, case
  // ignored, then (for the very same component text) by parameter, case
  // ignored.
  static bool ListsBefore(const CQXPropertyMap& a, const CQXPropertyMap& b);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  // The value as the list shows it, with the dialog's significant digits.
  CString ValueText(const CZWDoubleEx& value) const;
  void SizeColumns();

  std::vector<CQXPropertyMap>* m_pPropertyMap;
  std::vector<CQXPropertyMap> m_sorted;
  int m_nSelected = 0;
  int m_nSignificantDigits;
  CListCtrl m_list;
};
