#pragma once
// The plot wizard's last page: the swept parameters that are neither axis
// nor trace parameter, as a tree of their values run by run, outer level
// first. Locking a value of any level (right click, "Lock") holds the
// parameters down to that level at the run that made the value; Finish
// waits until every parameter is held.

#include <utility>
#include <vector>

#include "platform/mfc/ImageList.h"
#include "platform/mfc/TreeCtrl.h"
#include "pplot/PlotWizardPages.h"

class CConstantPage : public CPlotWizardPage {
  DECLARE_DYNAMIC(CConstantPage)

 public:
  static constexpr UINT kTemplateId = 105;
  static constexpr int kTreeId = 1004;
  static constexpr UINT kMenuId = 262;
  static constexpr UINT kLockCommand = 32774;
  enum Image : int { kRootImage = 0, kParameterImage = 1, kLockedImage = 2, kValueImage = 3 };

  CConstantPage() : CPlotWizardPage(kTemplateId, kTreeId) {}
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

  CTreeCtrl* Tree() const;
  // The level and run a value node stands for; false for other nodes.
  bool GetLeafData(HTREEITEM hItem, int& nLevel, int& nRun) const;
  // Holds candidates 0 to the leaf's level at the leaf's run.
  void LockLeaf(HTREEITEM hItem);
  HTREEITEM GetLockedLeaf() const { return m_hLocked; }
  const std::vector<int>& GetCandidates() const { return m_candidates; }

 protected:
  afx_msg void OnRClickTree(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void CollectCandidates();
  void RebuildTree();
  void UpdateButtons();
  void MarkPath(HTREEITEM hLeaf, int nImage);

  CImageList m_images;
  HTREEITEM m_hRoot = nullptr;
  HTREEITEM m_hLocked = nullptr;
  std::vector<int> m_candidates;
  std::vector<std::pair<int, int>> m_leafData;
};
