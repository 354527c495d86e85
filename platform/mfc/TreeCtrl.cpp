/*
 * Backs the tree control with a one-column QTreeWidget whose items are the HTREEITEM handles
 * themselves, cast back and forth, while the place markers TVI_ROOT, TVI_FIRST and TVI_LAST are
 * kept apart from real items. Each item keeps its plain and selected image indexes and its item
 * data in Qt data roles of column 0. The attached image list lives as a property on the widget,
 * and every selection change redraws all icons so that only selected items show their selected
 * image. Clicks, double clicks and context-menu requests reach the parent as notifications.
 * HitTest and GetItemRect rebuild the native layout of indent, image and text from the widget's
 * item rectangles and font metrics.
 */
#include "platform/mfc/TreeCtrl.h"

#include <QFontMetrics>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/Icon.h"
#include "platform/mfc/QtInput.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

using corvant::mfc::FromQString;
using corvant::mfc::ToQString;

namespace {

// Name of the widget property that holds the attached image list's pointer as an integer;
// SetImageList writes it, and ImageListOf reads it with 0 as the fallback, which turns into a null
// list.
constexpr const char* kImageList = "corvantTreeImages";
// Per-item roles of column 0: the item data, the plain image index and the selected image index,
// each in its own role so they never overwrite one another.
constexpr int kDataRole = Qt::UserRole;
constexpr int kTreeImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
// The system's tree leaves a few pixels between the image and the text.
constexpr int kTextGap = 3;

QTreeWidget* TreeOf(const CTreeCtrl* control) { return qobject_cast<QTreeWidget*>(control->GetWidget()); }

// The insertion markers are sentinel handle values, not items; IsPlace keeps ItemOf from casting
// them to item pointers.
bool IsPlace(HTREEITEM handle) { return handle == TVI_ROOT || handle == TVI_FIRST || handle == TVI_LAST; }

// Null and markers give null, so every caller that rejects a null item also rejects TVI_ROOT, e.g.
// GetItemText(TVI_ROOT) returns an empty string.
QTreeWidgetItem* ItemOf(HTREEITEM handle) {
  return handle && !IsPlace(handle) ? reinterpret_cast<QTreeWidgetItem*>(handle) : nullptr;
}

HTREEITEM HandleOf(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

CImageList* ImageListOf(const QTreeWidget* tree) {
  return reinterpret_cast<CImageList*>(corvant::mfc::WidgetValue(tree, kImageList, 0).toULongLong());
}

// A selected item shows its selected image, every other its plain one.
void ShowTreeImage(const QTreeWidget* tree, QTreeWidgetItem* item) {
  const CImageList* images = ImageListOf(tree);
  // The index comes from the role that matches the item's current selection, so one call serves
  // both looks; without a list a null image goes to IconFromImage.
  const int index = item->data(0, item->isSelected() ? kSelectedImageRole : kTreeImageRole).toInt();
  const QImage* image = images ? images->Image(index) : nullptr;
  item->setIcon(0, corvant::mfc::IconFromImage(image));
}

void ShowAllImages(const QTreeWidget* tree) {
  // QTreeWidgetItemIterator visits every item at every depth, collapsed or not, so each selection
  // change redraws the whole tree.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) ShowTreeImage(tree, *it);
}

// Width the image takes before the text: the list's image width plus the gap, e.g. 16-pixel images
// give 19; 0 without a list or when GetImageSize fails, so the text then starts at the item's left
// edge.
int ImageWidth(const QTreeWidget* tree) {
  const CImageList* images = ImageListOf(tree);
  int cx = 0;
  int cy = 0;
  return images && images->GetImageSize(&cx, &cy) ? cx + kTextGap : 0;
}

// The item's row and its label (image and text), in viewport coordinates.
QRect RowRect(const QTreeWidget* tree, QTreeWidgetItem* item) {
  const QRect cell = tree->visualItemRect(item);
  return QRect(0, cell.top(), tree->viewport()->width(), cell.height());
}

// Starts at the cell's left edge and is as wide as image, text and a gap on both sides, e.g.
// 16-pixel images and a 40-pixel text give 19 + 40 + 6 = 65; the text is measured with the tree's
// font.
QRect LabelRect(const QTreeWidget* tree, QTreeWidgetItem* item) {
  const QRect cell = tree->visualItemRect(item);
  const int width = ImageWidth(tree) + QFontMetrics(tree->font()).horizontalAdvance(item->text(0)) + 2 * kTextGap;
  return QRect(cell.left(), cell.top(), width, cell.height());
}

// Client coordinates are the tree widget's own, and the viewport sits offset inside it by the
// frame, so points are mapped before the view is queried.
QPoint ClientToViewport(const QTreeWidget* tree, const QPoint& point) {
  return tree->viewport()->mapFrom(tree, point);
}

}  // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CTreeCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const auto style = static_cast<DWORD>(cs.style);
  auto* tree = new QTreeWidget(parentWidget);
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setUniformRowHeights(true);
  // Without TVS_LINESATROOT top-level items get no expand decoration.
  tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
  tree->setItemsExpandable(true);
  tree->setExpandsOnDoubleClick(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  // A custom policy turns right clicks into customContextMenuRequested, which becomes NM_RCLICK
  // below instead of a Qt menu.
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  // The notification lambda captures the window handle by value rather than this, and sends an
  // NMHDR with only its code set.
  const HWND hwnd = m_hWnd;
  const auto notify = [hwnd](UINT code) {
    NMHDR header;
    header.code = code;
    corvant::mfc::NotifyParent(hwnd, header);
  };
  // itemClicked fires only over an item, so clicks on empty space send no NM_CLICK.
  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [notify] { notify(NM_CLICK); });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [notify] { notify(NM_DBLCLK); });
  // The parent asks GetCursorPos where the right click was, as it does on
  // Windows; the tree's own mouse events pass no window bridge that would
  // note the cursor, so the tree notes it.
  QObject::connect(tree, &QTreeWidget::customContextMenuRequested, tree, [notify, tree](const QPoint& at) {
    // The point is mapped from viewport to global coordinates because GetCursorPos reports screen
    // positions.
    corvant::mfc::GuiInputState().NoteCursor(tree->viewport()->mapToGlobal(at));
    notify(NM_RCLICK);
  });
  // Qt does not swap icons on selection by itself; redrawing all items updates both the newly
  // selected and the deselected one.
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [tree] { ShowAllImages(tree); });
  return tree;
}

// Turns the insertion request into a child index, e.g. with three children and hInsertAfter the
// second child, index is 2 and the new item becomes the third; TVI_LAST keeps the end position.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  QTreeWidget* tree = TreeOf(this);
  // TVI_FIRST and TVI_LAST are not valid parents, and null parent or after handles are refused
  // outright.
  if (!tree || !hParent || !hInsertAfter || hParent == TVI_FIRST || hParent == TVI_LAST) return nullptr;
  QTreeWidgetItem* parent = hParent == TVI_ROOT ? tree->invisibleRootItem() : ItemOf(hParent);
  int index = parent->childCount();
  if (hInsertAfter == TVI_FIRST) {
    index = 0;
  } else if (QTreeWidgetItem* after = ItemOf(hInsertAfter)) {
    const int position = parent->indexOfChild(after);
    // An after-item that is not a direct child of this parent fails the insertion instead of
    // picking some position.
    if (position < 0) return nullptr;
    index = position + 1;
  }
  auto* item = new QTreeWidgetItem;
  item->setText(0, lpszItem ? ToQString(lpszItem) : QString());
  item->setData(0, kTreeImageRole, nImage);
  item->setData(0, kSelectedImageRole, nSelectedImage);
  // Item data starts as a qulonglong 0, the same type SetItemData stores.
  item->setData(0, kDataRole, QVariant::fromValue(qulonglong{0}));
  parent->insertChild(index, item);
  ShowTreeImage(tree, item);
  return HandleOf(item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(lpszItem, 0, 0, hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  // TVI_ROOT stands for the whole tree.
  if (hItem == TVI_ROOT) return DeleteAllItems();
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!TreeOf(this) || !item) return FALSE;
  // Deleting a QTreeWidgetItem detaches it from its parent and deletes its children, so every
  // handle at or below it becomes dangling.
  delete item;
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  QTreeWidget* tree = TreeOf(this);
  if (!tree) return FALSE;
  // clear deletes every item, so all handles handed out before become invalid.
  tree->clear();
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  QTreeWidget* tree = TreeOf(this);
  UINT count = 0;
  if (tree) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) ++count;
  }
  return count;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  QTreeWidget* tree = TreeOf(this);
  // topLevelItem(0) is null on an empty tree, which gives a null handle.
  return tree ? HandleOf(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  if (hItem == TVI_ROOT) return GetRootItem();
  QTreeWidgetItem* item = ItemOf(hItem);
  return item ? HandleOf(item->child(0)) : nullptr;
}

namespace {

// Top-level items have no parent(), so the invisible root stands in and must be reachable through
// treeWidget(); past either end the result is null, e.g. step 1 from the last child.
QTreeWidgetItem* Sibling(QTreeWidgetItem* item, int step) {
  if (!item) return nullptr;
  QTreeWidgetItem* parent = item->parent() ? item->parent() : item->treeWidget()->invisibleRootItem();
  const int index = parent->indexOfChild(item) + step;
  return index >= 0 ? parent->child(index) : nullptr;
}

}  // namespace

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return HandleOf(Sibling(ItemOf(hItem), 1)); }

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return HandleOf(Sibling(ItemOf(hItem), -1)); }

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  QTreeWidgetItem* item = ItemOf(hItem);
  return item ? HandleOf(item->parent()) : nullptr;
}

// Any other TVGN_ code gives null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  switch (nCode) {
    case TVGN_ROOT:
      return GetRootItem();
    case TVGN_NEXT:
      return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS:
      return GetPrevSiblingItem(hItem);
    case TVGN_PARENT:
      return GetParentItem(hItem);
    case TVGN_CHILD:
      return GetChildItem(hItem);
    case TVGN_CARET:
      return GetSelectedItem();
    default:
      return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  QTreeWidgetItem* item = ItemOf(hItem);
  return item && item->childCount() > 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  QTreeWidgetItem* item = ItemOf(hItem);
  return item ? CString(FromQString(item->text(0))) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!item) return FALSE;
  item->setText(0, lpszItem ? ToQString(lpszItem) : QString());
  return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!item) return FALSE;
  // Pointer-sized data is widened to qulonglong so it survives the round trip through QVariant
  // unchanged.
  item->setData(0, kDataRole, QVariant::fromValue(static_cast<qulonglong>(dwData)));
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  QTreeWidgetItem* item = ItemOf(hItem);
  return item ? static_cast<DWORD_PTR>(item->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  QTreeWidgetItem* item = ItemOf(hItem);
  QTreeWidget* tree = TreeOf(this);
  if (!item || !tree) return FALSE;
  item->setData(0, kTreeImageRole, nImage);
  item->setData(0, kSelectedImageRole, nSelectedImage);
  ShowTreeImage(tree, item);
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!item) return FALSE;
  nImage = item->data(0, kTreeImageRole).toInt();
  nSelectedImage = item->data(0, kSelectedImageRole).toInt();
  return TRUE;
}

// Only the selected and expanded bits are produced, and nStateMask filters them, e.g. a selected,
// expanded item asked with TVIS_SELECTED gives TVIS_SELECTED alone.
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!item) return 0;
  UINT state = 0;
  if (item->isSelected()) state |= TVIS_SELECTED;
  if (item->isExpanded()) state |= TVIS_EXPANDED;
  return state & nStateMask;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!item) return FALSE;
  // Masking keeps only the action bits, so other flags passed along are ignored; a code with none
  // of them lands in default and returns FALSE.
  switch (nCode & TVE_TOGGLE) {
    case TVE_EXPAND:
      item->setExpanded(true);
      return TRUE;
    case TVE_COLLAPSE:
      item->setExpanded(false);
      return TRUE;
    case TVE_TOGGLE:
      item->setExpanded(!item->isExpanded());
      return TRUE;
    default:
      return FALSE;
  }
}

// A null handle clears the selection and succeeds; a marker such as TVI_ROOT also clears it but
// reports FALSE.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree) return FALSE;
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!item) {
    tree->clearSelection();
    tree->setCurrentItem(nullptr);
    return hItem == nullptr;
  }
  tree->setCurrentItem(item);
  item->setSelected(true);
  return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  QTreeWidget* tree = TreeOf(this);
  if (!tree) return nullptr;
  const QList<QTreeWidgetItem*> selected = tree->selectedItems();
  // Single selection leaves at most one entry, so front is the selected item.
  return selected.isEmpty() ? nullptr : HandleOf(selected.front());
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  QTreeWidget* tree = TreeOf(this);
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!tree || !item) return FALSE;
  // Every ancestor is expanded first, since a row hidden under a collapsed parent cannot be
  // scrolled into view.
  for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
  tree->scrollToItem(item, QAbstractItemView::EnsureVisible);
  return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  QTreeWidget* tree = TreeOf(this);
  QTreeWidgetItem* item = ItemOf(hItem);
  if (!tree || !item || !lpRect) return FALSE;
  const QRect cell = tree->visualItemRect(item);
  // An item under a collapsed parent has an invalid rectangle, which gives the FALSE case.
  if (!cell.isValid()) return FALSE;
  QRect rect = bTextOnly ? LabelRect(tree, item) : RowRect(tree, item);
  // Both helpers give viewport coordinates; moving the corner maps them into the tree widget's
  // own, which are the client coordinates callers expect.
  rect.moveTopLeft(tree->viewport()->mapTo(tree, rect.topLeft()));
  *lpRect = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  return TRUE;
}

// Outside the viewport only direction flags are set and no item is looked up; a point above and to
// the left gets TVHT_ABOVE | TVHT_TOLEFT.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  UINT flags = 0;
  QTreeWidgetItem* item = nullptr;
  if (QTreeWidget* tree = TreeOf(this)) {
    const QPoint point = ClientToViewport(tree, QPoint(pt.x, pt.y));
    const QRect area = tree->viewport()->rect();
    if (point.y() < area.top()) flags |= TVHT_ABOVE;
    if (point.y() > area.bottom()) flags |= TVHT_BELOW;
    if (point.x() < area.left()) flags |= TVHT_TOLEFT;
    if (point.x() > area.right()) flags |= TVHT_TORIGHT;
    if (flags == 0) {
      item = tree->itemAt(point);
      if (!item) {
        flags = TVHT_NOWHERE;
      } else {
        // The x position is classified against the label, e.g. with label.left() 40, indentation
        // 20 and 16-pixel images: x 30 on an item with children is the button, 10 the indent, 50
        // the icon (below 59), then the text up to label.right(), and beyond it the right side.
        const QRect label = LabelRect(tree, item);
        if (point.x() < label.left()) {
          flags = TVHT_ONITEMINDENT;
          if (item->childCount() > 0 && point.x() >= label.left() - tree->indentation()) flags = TVHT_ONITEMBUTTON;
        } else if (point.x() < label.left() + ImageWidth(tree)) {
          flags = TVHT_ONITEMICON;
        } else if (point.x() <= label.right()) {
          flags = TVHT_ONITEMLABEL;
        } else {
          flags = TVHT_ONITEMRIGHT;
        }
      }
    }
  }
  // With no tree the flags come back as 0 and the handle as null.
  if (pFlags) *pFlags = flags;
  return HandleOf(item);
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree || nImageListType != TVSIL_NORMAL) return nullptr;
  CImageList* previous = ImageListOf(tree);
  // The pointer is kept as an integer property and not owned, so the list must outlive its use by
  // this tree.
  tree->setProperty(kImageList, static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(pImageList)));
  int cx = 0;
  int cy = 0;
  // The icon size follows the list's image size; a null list or a failed size query keeps the
  // previous size.
  if (pImageList && pImageList->GetImageSize(&cx, &cy)) tree->setIconSize(QSize(cx, cy));
  // Every item is redrawn with the new list; with a null list each icon is made from a null image.
  ShowAllImages(tree);
  return previous;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const {
  QTreeWidget* tree = TreeOf(this);
  return tree && nImageListType == TVSIL_NORMAL ? ImageListOf(tree) : nullptr;
}

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // wParam carries the font handle; the widget's font is applied before the base handles the
  // message, and LabelRect and HitTest measure text with it.
  if (message == WM_SETFONT) corvant::mfc::ApplyFont(GetWidget(), wParam);
  return CWnd::DefWindowProc(message, wParam, lParam);
}
