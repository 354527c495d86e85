/*
 * Builds the plot wizard's constant page and lets the user hold swept parameters at one run. On
 * each activation it picks the candidate parameters, enables Finish only when nothing is left
 * unset, and builds a tree of root, parameter and value nodes, one path per run, outer level
 * first. A right click on a value node offers Lock, which makes the candidates from the outer
 * level down to that node's level constant at the node's run and moves the lock icon. Value nodes
 * carry a 1-based index into m_leafData as item data. RebuildTree refills m_leafData, so these
 * indexes hold only until the next activation.
 */
#include "pplot/ConstantPage.h"

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Menu.h"
#include "platform/win32/InputState.h"
#include "pplot/PPlotSheet.h"

IMPLEMENT_DYNAMIC(CConstantPage, CPlotWizardPage)

BEGIN_MESSAGE_MAP(CConstantPage, CPlotWizardPage)
  ON_NOTIFY(NM_RCLICK, CConstantPage::kTreeId, OnRClickTree)
END_MESSAGE_MAP()

namespace {

// Bitmaps 106 to 109 are added in order, so 106 becomes image 0 and 109 image 3.
constexpr UINT kFirstBitmap = 106;
constexpr UINT kPlainBitmap = 109;
constexpr int kImageSize = 16;
constexpr COLORREF kTransparent = RGB(255, 255, 255);

// True while some parameter with nonzero state has no role yet; this disables Finish.
bool AnyParameterUnset(std::vector<CQXPPlotParameterData>& parameters) {
  for (const CQXPPlotParameterData& item : parameters) {
    if (item.GetState() != 0 && item.GetRole() == PPLOT_ROLE_NOT_SET) return true;
  }
  return false;
}

bool HeldOrOpen(const CQXPPlotParameterData& item) {
  return item.GetRole() == PPLOT_ROLE_CONSTANT || item.GetRole() == PPLOT_ROLE_NOT_SET;
}

// 0 gives "Outer", then "Inner1", "Inner2", and so on.
CString LevelName(std::size_t level) {
  CString name;
  if (level == 0) name = "Outer";
  else name.Format("Inner%d", static_cast<int>(level));
  return name;
}

// Matches text case-insensitively among direct children only, so equal texts merge under one
// parent but repeat under different parents.
HTREEITEM FindChild(const CTreeCtrl& tree, HTREEITEM parent, const CString& text) {
  for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
    if (tree.GetItemText(child).CompareNoCase(text) == 0) return child;
  }
  return nullptr;
}

}  // namespace

CTreeCtrl* CConstantPage::Tree() const { return dynamic_cast<CTreeCtrl*>(GetDlgItem(kTreeId)); }

BOOL CConstantPage::OnInitDialog() {
  CPlotWizardPage::OnInitDialog();
  CPPlotSheet* sheet = Sheet();
  // Returns early when there is no sheet, when nothing is unset, or when an earlier call already
  // built the list.
  if (!sheet || !AnyParameterUnset(sheet->GetParameters()) || m_images.GetSafeHandle()) return TRUE;
  m_images.Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 4, 0);
  for (UINT id = kFirstBitmap; id <= kPlainBitmap; ++id) {
    CBitmap bitmap;
    bitmap.LoadBitmap(id);
    // A null mask bitmap picks the CBitmap* overload of Add, so the last bitmap gets no
    // transparent colour.
    if (id == kPlainBitmap) m_images.Add(&bitmap, static_cast<CBitmap*>(nullptr));
    else m_images.Add(&bitmap, kTransparent);
  }
  if (CTreeCtrl* tree = Tree()) tree->SetImageList(&m_images, TVSIL_NORMAL);
  return TRUE;
}

BOOL CConstantPage::OnSetActive() {
  if (Sheet()) {
    UpdateButtons();
    RebuildTree();
  }
  return CPlotWizardPage::OnSetActive();
}

void CConstantPage::UpdateButtons() {
  const bool unset = AnyParameterUnset(Sheet()->GetParameters());
  Sheet()->SetButtons(PSWIZB_BACK | (unset ? PSWIZB_DISABLEDFINISH : PSWIZB_FINISH));
}

void CConstantPage::CollectCandidates() {
  m_candidates.clear();
  std::vector<CQXPPlotParameterData>& parameters = Sheet()->GetParameters();
  std::size_t levels = 0;
  // For levels 0, 1, 2 and on, finds the first qualifying parameter swept at that level's name and
  // counts the level if that parameter is held or still open. Example: qualifying parameters at
  // Outer (constant), Inner1 (not set) and Inner2 (axis) give 2.
  for (std::size_t level = 0; level < parameters.size(); ++level) {
    const CString name = LevelName(level);
    for (const CQXPPlotParameterData& item : parameters) {
      if (!corvant::pplot::Qualifies(item) || item.GetSweepVariable().CompareNoCase(name) != 0) continue;
      if (HeldOrOpen(item)) ++levels;
      break;
    }
  }
  // Takes that many qualifying held-or-open parameters in list order, so candidate i stands for
  // level i.
  for (std::size_t i = 0; i < parameters.size() && m_candidates.size() < levels; ++i) {
    if (corvant::pplot::Qualifies(parameters[i]) && HeldOrOpen(parameters[i])) m_candidates.push_back(static_cast<int>(i));
  }
}

void CConstantPage::RebuildTree() {
  CTreeCtrl* tree = Tree();
  if (!tree) return;
  tree->DeleteAllItems();
  m_leafData.clear();
  m_hLocked = nullptr;
  m_hRoot = tree->InsertItem("Constants", kRootImage, kRootImage);
  if (!Sheet()->GetManager()) {
    ShowCatalogMessage(kCorvantCatalog, corvant::pplot::kNoPlotManagerMessage, 0, 0);
    return;
  }
  CollectCandidates();
  std::vector<CQXPPlotParameterData>& parameters = Sheet()->GetParameters();
  std::size_t runs = 0;
  // The number of runs is the longest run list among the candidates.
  for (int index : m_candidates) runs = std::max(runs, parameters[static_cast<std::size_t>(index)].GetRunValues().size());
  // Each run adds one path. For example, Outer values 1, 1, 2 and Inner1 values 5, 6, 5 give Outer
  // "1" with Inner1 "5" and "6" under it, and Outer "2" with Inner1 "5".
  for (std::size_t run = 0; run < runs; ++run) {
    HTREEITEM current = m_hRoot;
    for (std::size_t level = 0; level < m_candidates.size(); ++level) {
      const CQXPPlotParameterData& item = parameters[static_cast<std::size_t>(m_candidates[level])];
      // A candidate with fewer runs ends this run's path; deeper levels are not added.
      if (run >= item.GetRunValues().size()) break;
      const CString fullName = item.GetFullName();
      HTREEITEM node = FindChild(*tree, current, fullName);
      if (!node) node = tree->InsertItem(fullName, kParameterImage, kParameterImage, current);
      CString text;
      text.Format("%.14g", item.GetRunValues()[run].GetValue());
      HTREEITEM value = FindChild(*tree, node, text);
      if (!value) {
        value = tree->InsertItem(text, kValueImage, kValueImage, node);
        m_leafData.emplace_back(static_cast<int>(level), static_cast<int>(run));
        // The data is the 1-based position after emplace_back, which leaves 0 for root and
        // parameter nodes. A node shared by later runs keeps the first run that made it.
        tree->SetItemData(value, m_leafData.size());
      }
      tree->Expand(m_hRoot, TVE_EXPAND);
      tree->Expand(node, TVE_EXPAND);
      // Only the deepest level's node is locked, and only when this run is that parameter's stored
      // constant position.
      if (level + 1 == m_candidates.size() && static_cast<int>(run) == item.GetConstantPosition() &&
          item.GetRole() == PPLOT_ROLE_CONSTANT) {
        m_hLocked = value;
      }
      current = value;
    }
  }
  MarkPath(m_hLocked, kLockedImage);
}

bool CConstantPage::GetLeafData(HTREEITEM hItem, int& nLevel, int& nRun) const {
  CTreeCtrl* tree = Tree();
  const DWORD_PTR data = tree && hItem ? tree->GetItemData(hItem) : 0;
  // 0 means a root or parameter node; a value beyond the list is refused.
  if (data == 0 || data > m_leafData.size()) return false;
  nLevel = m_leafData[data - 1].first;
  nRun = m_leafData[data - 1].second;
  return true;
}

void CConstantPage::MarkPath(HTREEITEM hLeaf, int nImage) {
  CTreeCtrl* tree = Tree();
  int level = 0;
  int run = 0;
  // Walks up to the root, but changes icons only on value nodes.
  for (HTREEITEM item = hLeaf; tree && item; item = tree->GetParentItem(item)) {
    if (GetLeafData(item, level, run)) tree->SetItemImage(item, nImage, nImage);
  }
}

void CConstantPage::LockLeaf(HTREEITEM hItem) {
  int level = 0;
  int run = 0;
  if (!Sheet() || !GetLeafData(hItem, level, run)) return;
  if (!Sheet()->GetManager()) {
    ShowCatalogMessage(kCorvantCatalog, corvant::pplot::kNoPlotManagerMessage, 0, 0);
    return;
  }
  std::vector<CQXPPlotParameterData>& parameters = Sheet()->GetParameters();
  // Every candidate's role is reset first, so locking a shallower level leaves the deeper
  // candidates unset and UpdateButtons disables Finish again.
  for (int index : m_candidates) parameters[static_cast<std::size_t>(index)].ResetRole();
  for (int i = 0; i <= level && i < static_cast<int>(m_candidates.size()); ++i) {
    CQXPPlotParameterData& item = parameters[static_cast<std::size_t>(m_candidates[static_cast<std::size_t>(i)])];
    item.SetRole(PPLOT_ROLE_CONSTANT);
    // All held levels share the node's run; locking an Inner1 node made in run 2 sets candidates 0
    // and 1 to constant at position 2.
    item.SetConstantPosition(run);
  }
  UpdateButtons();
  // The old path is cleared before the new one is marked, so nodes shared by both paths end up
  // locked.
  MarkPath(m_hLocked, kValueImage);
  MarkPath(hItem, kLockedImage);
  m_hLocked = hItem;
}

void CConstantPage::OnRClickTree(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  CTreeCtrl* tree = Tree();
  if (!tree) return;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CPoint inTree = cursor;
  tree->ScreenToClient(&inTree);
  HTREEITEM item = tree->HitTest(inTree);
  if (!item) return;
  tree->SelectItem(item);
  int level = 0;
  int run = 0;
  // Every value locks: one of an upper level holds the levels down to it.
  if (!GetLeafData(item, level, run)) return;
  CMenu menu;
  CMenu* popup = menu.LoadMenu(kMenuId) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  const auto command =
      static_cast<UINT>(popup->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, this));
  if (command == kLockCommand) LockLeaf(item);
}
