/*
 * Implements the report-style list control over a QTreeWidget that shows only top-level items, one
 * row per item. The column count, the extended style and the two image-list pointers are kept as
 * dynamic properties on the tree and read back through WidgetValue, with zero as the default.
 * Every method therefore first finds the tree with TreeOf and gives up when there is none. Item
 * texts sit in the tree items' columns, the image index sits in column 0 under kImageRole and the
 * item data under Qt::UserRole. ShowImage turns the image index into an icon from the small image
 * list. Selection and focus map onto the tree's selection and current item, and positions are item
 * indices plus one.
 */
#include "platform/mfc/ListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/FontMapping.h"
#include "platform/mfc/Icon.h"
#include "platform/mfc/TextMetrics.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

using corvant::mfc::FromQString;
using corvant::mfc::ToQString;

namespace {

// Property names on the tree widget. kColumns counts the columns added through InsertColumn, so it
// can be zero while the tree still shows the one column it was given at creation.
constexpr const char* kColumns = "corvantColumns";
constexpr const char* kExtendedStyle = "corvantExtendedStyle";
// Indexed by the image list type itself, so the type must be checked before indexing, as
// ImageListOf and SetImageList do.
constexpr const char* kImageLists[] = {"corvantNormalImages", "corvantSmallImages"};
// Role for the image index. Qt::UserRole already holds the item data, so this role is offset by
// one.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kDefaultColumnWidth = 100;

// Reads zero until the first InsertColumn, because the property is unset until then.
int ColumnCount(const QTreeWidget* tree) { return corvant::mfc::WidgetValue(tree, kColumns, 0).toInt(); }

// Right wins over center when both bits are set; any other format is left-aligned.
Qt::Alignment ColumnAlignment(int format) {
  if (format & LVCFMT_RIGHT) return Qt::AlignRight | Qt::AlignVCenter;
  if (format & LVCFMT_CENTER) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The pointer is stored as an integer property, so an unset property reads as 0 and yields null.
CImageList* ImageListOf(const QTreeWidget* tree, int type) {
  if (type != LVSIL_NORMAL && type != LVSIL_SMALL) return nullptr;
  return reinterpret_cast<CImageList*>(corvant::mfc::WidgetValue(tree, kImageLists[type], 0).toULongLong());
}

// The index stored under kImageRole is looked up in the small list; it is -1 for items inserted
// without an image. With no small list attached, a null image is passed to IconFromImage.
void ShowImage(const QTreeWidget* tree, QTreeWidgetItem* item) {
  const CImageList* images = ImageListOf(tree, LVSIL_SMALL);
  const QImage* image = images ? images->Image(item->data(0, kImageRole).toInt()) : nullptr;
  item->setIcon(0, corvant::mfc::IconFromImage(image));
}

// Items take their column's alignment.
void AlignAsHeader(const QTreeWidget* tree, QTreeWidgetItem* item, int column) {
  item->setTextAlignment(column, Qt::Alignment(tree->headerItem()->textAlignment(column)));
}

// The system's list view leaves two pixels on each side of an item's image
// and of its text, and its users size a column by that: the text's width
// plus room for the image. The toolkit's styles leave more, which would cut
// such a column's text; the item views' margins are this metric plus one.
class ListViewStyle : public QProxyStyle {
 public:
  // Proxies the application's current style by name, so only the one metric overridden below
  // differs from it.
  ListViewStyle() : QProxyStyle(QApplication::style()->name()) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_FocusFrameHMargin) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Positions are an index plus one: item 0 becomes position 1, and PositionIndex turns position 1
// back into 0. This way a null position never names an item.
int PositionIndex(POSITION position) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(position)) - 1; }
POSITION IndexPosition(int index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }

}  // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Builds the tree and wires its signals to parent notifications. Root decoration is off so rows
// sit flush left like a flat list, and the last section does not stretch so column widths stay as
// set.
QWidget* CListCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const auto style = static_cast<DWORD>(cs.style);
  auto* tree = new QTreeWidget(parentWidget);
  auto* look = new ListViewStyle;
  // The style is parented to the tree so that it is deleted with the tree, because setStyle does
  // not take ownership of it.
  look->setParent(tree);
  tree->setStyle(look);
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  tree->setAllColumnsShowFocus(true);
  tree->setHeaderHidden(style & LVS_NOCOLUMNHEADER);
  tree->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
  tree->header()->setStretchLastSection(false);
  tree->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
  // One empty header label gives the tree its single column before any InsertColumn; the first
  // InsertColumn reuses this column instead of adding another.
  tree->setHeaderLabels({QString()});
  // Only the handle is captured, so the lambdas hold no pointer to this C++ object.
  const HWND hwnd = m_hWnd;
  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [hwnd] {
    NMHDR header;
    header.code = NM_CLICK;
    corvant::mfc::NotifyParent(hwnd, header);
  });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [hwnd] {
    NMHDR header;
    header.code = NM_DBLCLK;
    corvant::mfc::NotifyParent(hwnd, header);
  });
  // A header click reports the clicked section as iSubItem; for example, clicking the third column
  // sends LVN_COLUMNCLICK with iSubItem 2.
  QObject::connect(tree->header(), &QHeaderView::sectionClicked, tree, [hwnd](int column) {
    NMLISTVIEW notification;
    notification.hdr.code = LVN_COLUMNCLICK;
    notification.iSubItem = column;
    corvant::mfc::NotifyParent(hwnd, notification.hdr);
  });
  return tree;
}

namespace {

// Null when the control has no widget yet or its widget is not a tree.
QTreeWidget* TreeOf(const CListCtrl* control) { return qobject_cast<QTreeWidget*>(control->GetWidget()); }

// A negative index gives null here, and an index past the end gives null from topLevelItem.
QTreeWidgetItem* ItemOf(const CListCtrl* control, int index) {
  QTreeWidget* tree = TreeOf(control);
  return tree && index >= 0 ? tree->topLevelItem(index) : nullptr;
}

}  // namespace

// Inserts at nCol clamped to the current count, so a large index appends. The last parameter is
// ignored.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int) {
  QTreeWidget* tree = TreeOf(this);
  const int count = tree ? ColumnCount(tree) : 0;
  if (!tree || nCol < 0) return -1;
  const int column = std::min(nCol, count);
  // While no column has been added, the tree's placeholder column is reused, so the first call
  // inserts nothing and only labels column 0. Later calls insert a model column: with count 2 and
  // nCol 5, the column goes in at 2 and the count becomes 3.
  if (count > 0) tree->model()->insertColumn(column);
  tree->setProperty(kColumns, count + 1);
  QTreeWidgetItem* header = tree->headerItem();
  header->setText(column, lpszColumnHeading ? ToQString(lpszColumnHeading) : QString());
  header->setTextAlignment(column, ColumnAlignment(nFormat));
  tree->setColumnWidth(column, nWidth < 0 ? kDefaultColumnWidth : nWidth);
  return column;
}

// Removing the last column only blanks column 0's label, because the tree keeps at least one
// column; the count still drops to zero.
BOOL CListCtrl::DeleteColumn(int nCol) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree || nCol < 0 || nCol >= ColumnCount(tree)) return FALSE;
  const int count = ColumnCount(tree);
  if (count > 1) {
    tree->model()->removeColumn(nCol);
  } else {
    tree->headerItem()->setText(0, QString());
  }
  tree->setProperty(kColumns, count - 1);
  return TRUE;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  QTreeWidget* tree = TreeOf(this);
  // Column 0 is accepted even before any InsertColumn because of the tree's placeholder column;
  // max(1, count) sets that bound.
  if (!tree || nCol < 0 || nCol >= std::max(1, ColumnCount(tree))) return FALSE;
  if (cx < 0) {
    // Any negative width, for example -1 or -2, sizes the column to its contents.
    tree->resizeColumnToContents(nCol);
  } else {
    tree->setColumnWidth(nCol, cx);
  }
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  QTreeWidget* tree = TreeOf(this);
  // A missing tree or an out-of-range column reads as width 0.
  return tree && nCol >= 0 && nCol < std::max(1, ColumnCount(tree)) ? tree->columnWidth(nCol) : 0;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(nItem, lpszItem, -1); }

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree || nItem < 0) return -1;
  // Clamped like InsertColumn: nItem 10 in a list of 3 items inserts at 3 and returns 3.
  const int index = std::min(nItem, tree->topLevelItemCount());
  auto* item = new QTreeWidgetItem;
  item->setText(0, lpszItem ? ToQString(lpszItem) : QString());
  AlignAsHeader(tree, item, 0);
  // The image index is stored before insertion, and ShowImage then turns it into the item's icon.
  item->setData(0, kImageRole, nImage);
  tree->insertTopLevelItem(index, item);
  ShowImage(tree, item);
  return index;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  QTreeWidget* tree = TreeOf(this);
  // ItemOf checks both the tree and the range, so tree is not null when takeTopLevelItem runs. The
  // taken item then belongs to the caller and is deleted here.
  if (!ItemOf(this, nItem)) return FALSE;
  delete tree->takeTopLevelItem(nItem);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  QTreeWidget* tree = TreeOf(this);
  if (!tree) return FALSE;
  // clear deletes every item but keeps the columns and their header.
  tree->clear();
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  QTreeWidget* tree = TreeOf(this);
  return tree ? tree->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  QTreeWidgetItem* item = ItemOf(this, nItem);
  // Sub-items are accepted up to the column count, or only column 0 when no column was added. The
  // cell then takes its column's header alignment.
  if (!item || nSubItem < 0 || nSubItem >= std::max(1, ColumnCount(TreeOf(this)))) return FALSE;
  item->setText(nSubItem, lpszText ? ToQString(lpszText) : QString());
  AlignAsHeader(TreeOf(this), item, nSubItem);
  return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  QTreeWidgetItem* item = ItemOf(this, nItem);
  // A sub-item past the tree's columns reads as an empty string, because QTreeWidgetItem::text
  // returns an empty string for such a column.
  return item && nSubItem >= 0 ? CString(FromQString(item->text(nSubItem))) : CString();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  QTreeWidgetItem* item = ItemOf(this, nItem);
  if (!item) return FALSE;
  // Stored as an unsigned 64-bit value so that a pointer-sized DWORD_PTR fits in full.
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(dwData)));
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  QTreeWidgetItem* item = ItemOf(this, nItem);
  return item ? static_cast<DWORD_PTR>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree || (nItem != -1 && !ItemOf(this, nItem))) return FALSE;
  // With nItem -1 every item is visited. With no items at all, first is 0 and last is -1, so the
  // loop runs zero times and the call still returns TRUE.
  const int first = nItem == -1 ? 0 : nItem;
  const int last = nItem == -1 ? tree->topLevelItemCount() - 1 : nItem;
  for (int index = first; index <= last; ++index) {
    QTreeWidgetItem* item = tree->topLevelItem(index);
    if (nMask & LVIS_SELECTED) item->setSelected((nState & LVIS_SELECTED) != 0);
    // Focus can only be given here: a mask that names LVIS_FOCUSED while nState has it clear
    // leaves the current item as it is. NoUpdate moves the current item without touching the
    // selection, and with item -1 the last item ends up current.
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED)) {
      tree->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
  }
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  QTreeWidgetItem* item = ItemOf(this, nItem);
  if (!item) return 0;
  UINT state = 0;
  if (item->isSelected()) state |= LVIS_SELECTED;
  // Focus means being the tree's current item.
  if (TreeOf(this)->currentItem() == item) state |= LVIS_FOCUSED;
  return state & nMask;
}

UINT CListCtrl::GetSelectedCount() const {
  QTreeWidget* tree = TreeOf(this);
  return tree ? static_cast<UINT>(tree->selectedItems().size()) : 0;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  // Only the selected and focused bits count, and an item must have every wanted state. With flags
  // that name neither bit, wanted is 0, so the first item after nItem matches.
  const UINT wanted = static_cast<UINT>(nFlags) & (LVNI_SELECTED | LVNI_FOCUSED);
  // The search starts at nItem + 1, or at 0 for any nItem below -1.
  for (int index = std::max(nItem + 1, 0); index < GetItemCount(); ++index) {
    if ((GetItemState(index, LVIS_SELECTED | LVIS_FOCUSED) & wanted) == wanted) return index;
  }
  return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : IndexPosition(first);
}

// Returns the item that pos names and advances pos to the next selected item, or to null at the
// end. For example, with items 1 and 4 selected, position 2 returns 1 and sets pos to position 5.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int index = PositionIndex(pos);
  const int next = GetNextItem(index, LVNI_SELECTED);
  pos = next < 0 ? nullptr : IndexPosition(next);
  return index;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  QTreeWidgetItem* item = ItemOf(this, nItem);
  if (!item) return FALSE;
  TreeOf(this)->scrollToItem(item, QAbstractItemView::EnsureVisible);
  return TRUE;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree || !pfnCompare) return FALSE;
  // Taking the items out forgets their selection, so each carries it along.
  struct Taken {
    QTreeWidgetItem* item;
    bool selected;
  };
  QTreeWidgetItem* current = tree->currentItem();
  std::vector<Taken> items;
  // Always taking the front item keeps the vector in display order, and stable_sort keeps that
  // order for ties.
  while (tree->topLevelItemCount() > 0) {
    QTreeWidgetItem* item = tree->topLevelItem(0);
    items.push_back({item, item->isSelected()});
    tree->takeTopLevelItem(0);
  }
  // The item data as stored by SetItemData; items that never got any read as 0.
  const auto data = [](const Taken& taken) {
    return static_cast<LPARAM>(taken.item->data(0, Qt::UserRole).toULongLong());
  };
  std::stable_sort(items.begin(), items.end(), [&](const Taken& left, const Taken& right) {
    // Only a negative result puts left before right; zero and positive results both count as not
    // less.
    return pfnCompare(data(left), data(right), static_cast<LPARAM>(dwData)) < 0;
  });
  for (const Taken& taken : items) tree->addTopLevelItem(taken.item);
  // NoUpdate gives the current item back its focus without altering the selection, which the next
  // loop then restores item by item.
  if (current) tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  for (const Taken& taken : items) taken.item->setSelected(taken.selected);
  return TRUE;
}

// Stores only the pointer and does not take ownership of the list.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree || (nImageListType != LVSIL_NORMAL && nImageListType != LVSIL_SMALL)) return nullptr;
  CImageList* previous = ImageListOf(tree, nImageListType);
  tree->setProperty(kImageLists[nImageListType], static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(pImageList)));
  if (nImageListType == LVSIL_SMALL) {
    int cx = 0;
    int cy = 0;
    // The icon size follows the small list's image size only when the list reports one; detaching
    // the list keeps the last size.
    if (pImageList && pImageList->GetImageSize(&cx, &cy)) tree->setIconSize(QSize(cx, cy));
    // Every existing item gets its icon again from its stored index, so items inserted before the
    // list was attached now show their images.
    for (int index = 0; index < tree->topLevelItemCount(); ++index) ShowImage(tree, tree->topLevelItem(index));
  }
  return previous;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const {
  QTreeWidget* tree = TreeOf(this);
  return tree ? ImageListOf(tree, nImageListType) : nullptr;
}

int CListCtrl::GetStringWidth(LPCTSTR lpsz) const {
  LOGFONT font;
  // Measures in the tree's font once the widget exists, which DefWindowProc updates on WM_SETFONT.
  // Before that, it uses the font set on the window, else the default GUI font.
  if (QTreeWidget* tree = TreeOf(this)) {
    font = corvant::mfc::LogFontFromFont(tree->font());
  } else {
    const CFont* set = GetFont();
    font = (set ? set : static_cast<CFont*>(GetStockGdiObject(DEFAULT_GUI_FONT)))->LogFont();
  }
  // A null string is measured as the empty one.
  return static_cast<int>(corvant::mfc::TextMetrics().Extent(font, lpsz ? lpsz : "").cx);
}

// Only stores the new bits as a tree property and returns the bits stored before; it returns 0
// when there is no widget.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree) return 0;
  const DWORD previous = GetExtendedStyle();
  tree->setProperty(kExtendedStyle, static_cast<qulonglong>(dwNewStyle));
  return previous;
}

DWORD CListCtrl::GetExtendedStyle() const {
  QTreeWidget* tree = TreeOf(this);
  return tree ? static_cast<DWORD>(corvant::mfc::WidgetValue(tree, kExtendedStyle, 0).toULongLong()) : 0;
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The font handle in wParam is applied to the widget before the base handles the message.
  if (message == WM_SETFONT) corvant::mfc::ApplyFont(GetWidget(), wParam);
  return CWnd::DefWindowProc(message, wParam, lParam);
}
