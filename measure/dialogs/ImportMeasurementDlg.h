#pragma once
// The "Import Measurement(s)" dialog (resource 262): the measurements stored
// with each simulation profile of the design (in the profile's definitions
// file, ".vtl"), one row each, sortable by either column; the user chooses
// any number of them and the measurement grid takes them over.
//
//   CImportMeasurementDlg dialog(manager->GetSimulationProfiles(), nullptr);
//   if (dialog.DoModal() == IDOK)
//     for (int i = 0; dialog.GetMeasurement(i, profile, measurement); ++i) Add(profile, measurement);

#include <vector>

#include "model/QXProfile.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

class CImportMeasurementDlg : public CDialog {
 public:
  static constexpr UINT IDD = 262;
  static constexpr int kList = 4011;
  // "< No measurements found for this profile >": the row of a profile
  // whose file has none of its kind, or cannot be read.
  static constexpr UINT kNoMeasurementsId = 3746;

  // One row: a profile's name (lower case) and a measurement's text.
  struct CSpecsData {
    CString profile;
    CString measurement;
  };

  // Copies the profiles; the parent may be null.
  CImportMeasurementDlg(const std::vector<CQXProfile>& profiles, CWnd* pParent);

  // The chosen entry of the index, in the list's order at OK, with each
  // capital "M" after a number made "Meg" (saying so in the output window);
  // false, leaving both texts alone, for an index out of range.
  bool GetMeasurement(int nIndex, CString& profile, CString& measurement) const;
  int GetMeasurementCount() const { return static_cast<int>(m_chosen.size()); }

  // Orders two rows (their item data) by the sort state: the column in the
  // high word, the order in the low word (2 descending, else ascending).
  // Case counts, character by character.
  static int CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnColumnClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnHelp();

 private:
  void LoadMeasurements();
  void FillList();
  void SizeColumns();

  CListCtrl m_list;
  std::vector<CSpecsData> m_entries;
  std::vector<CSpecsData> m_chosen;
  std::vector<CQXProfile> m_profiles;
  int m_nColumnWidth0 = 0;
  int m_nColumnWidth1 = 0;
  int m_nSortState = 0;

  DECLARE_MESSAGE_MAP()
};
