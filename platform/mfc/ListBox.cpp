/*
 * Puts CListBox over a QListWidget subclass that CreateWidget builds and sets up from the style
 * bits. DefWindowProc first offers each message to the drag-list protocol, then to the shared
 * item-list handler through a ListItems adapter, and then answers the list-box-only messages
 * itself. The Qt widget has no place for the sorted flag, the item height or the horizontal
 * extent, so these live as dynamic properties on the widget and are read back with defaults.
 * Owner-drawn lists use a delegate that sends WM_DRAWITEM to the parent for each row and gives
 * every row the stored height. Each public member sends its LB_ message, so every change goes
 * through DefWindowProc.
 */
#include "platform/mfc/ListBox.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DirListing.h"
#include "platform/mfc/DragList.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/ItemList.h"
#include "platform/mfc/PainterSurface.h"
#include "platform/mfc/WindowBridge.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

using corvant::mfc::ValidItemIndex;

namespace {

// These are property names on the list widget, read back through WidgetValue with a default when a
// property was never set.
constexpr const char* kListSorted = "corvantSorted";
constexpr const char* kItemHeight = "corvantItemHeight";
constexpr const char* kExtent = "corvantHorizontalExtent";

// Where the items' area (the viewport) sits in the window.
QPoint ItemsOffset(const QListWidget* list) { return list->viewport()->pos(); }

int ItemHeightOf(const QListWidget* list) {
  // Without LB_SETITEMHEIGHT, the height is that of the list's font.
  return corvant::mfc::WidgetValue(list, kItemHeight, list->fontMetrics().height()).toInt();
}

// The list widget: its horizontal extent is the sideways scroll range.
class ListBoxWidget : public QListWidget {
 public:
  explicit ListBoxWidget(QWidget* parent) : QListWidget(parent) {}

  // This is a public way to reach the protected updateGeometries once the extent changes.
  void ApplyExtent() { updateGeometries(); }

 protected:
  void updateGeometries() override {
    QListWidget::updateGeometries();
    const int extent = corvant::mfc::WidgetValue(this, kExtent, 0).toInt();
    // The base class sizes the bar first, and the extent then overrides its range. With an extent
    // of 500 and a viewport 200 wide, the range is 0..300 with a page of 200. An extent of 0 gives
    // a range of 0, so the list does not scroll sideways.
    horizontalScrollBar()->setRange(0, std::max(0, extent - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
  }
};

// A context drawing with the painter of the item being painted.
class ItemPaintDC : public CDC {
 public:
  explicit ItemPaintDC(QPainter* painter) {
    // The deleter does nothing, because the painter belongs to Qt's paint call and the DC must not
    // destroy it.
    AttachSurface(std::make_unique<corvant::mfc::PainterSurface>(std::shared_ptr<QPainter>(painter, [](QPainter*) {})),
                  corvant::mfc::ScreenCaps());
  }
};

// An owner-drawn list's items: the parent draws each one (WM_DRAWITEM), all
// of the height it gave (WM_MEASUREITEM).
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(HWND hwnd, QListWidget* list) : QStyledItemDelegate(list), hwnd_(hwnd), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    HWND parent = ::GetParent(hwnd_);
    // Without a parent, no one draws the item, so the row stays empty.
    if (!parent) return;
    // Saving lets the font and origin that the DC or the parent set be undone at the restore, so
    // they cannot affect later rows.
    painter->save();
    ItemPaintDC dc(painter);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd_));
    // The row number serves as the item's ID.
    item.itemID = static_cast<UINT>(index.row());
    item.itemAction = ODA_DRAWENTIRE;
    if (option.state & QStyle::State_Selected) item.itemState |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) item.itemState |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled)) item.itemState |= ODS_DISABLED;
    item.hwndItem = hwnd_;
    item.hDC = dc.GetSafeHdc();
    // As the system hands it over: with the list's font.
    if (CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(hwnd_, WM_GETFONT, 0, 0)))) {
      dc.SelectObject(font);
    }
    const QPoint offset = ItemsOffset(list_);
    // Qt gives the row in viewport coordinates, but the parent is given client coordinates with
    // the frame included. Shifting the rectangle by the viewport offset and setting the origin to
    // minus that offset cancel each other: with a viewport at (2,2), a row at top 0 is reported at
    // top 2 and drawn at painter row 0.
    dc.SetViewportOrg(-offset.x(), -offset.y());
    const QRect rect = option.rect.translated(offset);
    // RECT's right and bottom lie just past the row, so they are left plus width and top plus
    // height.
    item.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    // The item data lives in Qt::UserRole, where ListItems::SetData stores it.
    item.itemData = static_cast<ULONG_PTR>(index.data(Qt::UserRole).toULongLong());
    ::SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The width is nominal; only the height matters for a list's rows.
    return QSize(1, ItemHeightOf(list_));
  }

 private:
  HWND hwnd_;
  QListWidget* list_;
};

// Both the extended and the multiple styles count as multiple selection.
bool IsMultiple(const QListWidget* list) { return list->selectionMode() != QAbstractItemView::SingleSelection; }

class ListItems : public corvant::mfc::ItemListWidget {
 public:
  explicit ListItems(QListWidget* list) : list_(list) {}
  int Count() const override { return list_->count(); }
  // The index must be in range, because QListWidget::item returns null outside it.
  QString Text(int index) const override { return list_->item(index)->text(); }
  void Insert(int index, const QString& text) override {
    auto* item = new QListWidgetItem(text);
    const int height = corvant::mfc::WidgetValue(list_, kItemHeight, 0).toInt();
    // A new row gets the stored height only once one has been set; otherwise Qt sizes it.
    if (height > 0) item->setSizeHint(QSize(-1, height));
    list_->insertItem(index, item);
  }
  // takeItem hands ownership of the item back, so it is deleted here.
  void Remove(int index) override { delete list_->takeItem(index); }
  void Clear() override { list_->clear(); }
  DWORD_PTR Data(int index) const override {
    return static_cast<DWORD_PTR>(list_->item(index)->data(Qt::UserRole).toULongLong());
  }
  void SetData(int index, DWORD_PTR data) override {
    list_->item(index)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(data)));
  }
  int CurrentIndex() const override {
    // In a multiple-selection list, the current row is the focus row, whether or not it is
    // selected. In a single-selection list, it is the selected row, or -1 when nothing is
    // selected.
    if (IsMultiple(list_)) return list_->currentRow();
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
  }
  void SetCurrentIndex(int index) override {
    if (index < 0) {
      list_->clearSelection();
      return;
    }
    // In a multiple-selection list, only the focus moves and the selection is untouched.
    list_->setCurrentRow(index,
                         IsMultiple(list_) ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
  }
  bool Sorted() const override { return corvant::mfc::WidgetValue(list_, kListSorted, false).toBool(); }

 private:
  QListWidget* list_;
};

std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
  // selectedItems follows the selection order, not the row order, so the rows are sorted
  // ascending.
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const auto style = static_cast<DWORD>(cs.style);
  auto* list = new ListBoxWidget(parentWidget);
  // When both bits are set, LBS_EXTENDEDSEL wins.
  list->setSelectionMode((style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                         : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
  list->setProperty(kListSorted, (style & LBS_SORT) != 0);
  // Long text is cut at the edge instead of getting an ellipsis, so the horizontal extent can show
  // the rest.
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (style & LBS_OWNERDRAWFIXED) {
    list->setItemDelegate(new OwnerDrawDelegate(m_hWnd, list));
    // Every row has the same height, which lets Qt skip measuring each one.
    list->setUniformItemSizes(true);
  }
  corvant::mfc::WindowBridge::RouteViewportInput(list);
  if (style & LBS_NOTIFY) {
    const HWND hwnd = m_hWnd;
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [hwnd, list] {
      // Changes made while DefWindowProc runs happen under a QuietScope and are not reported. Only
      // the user's own selection changes reach the parent.
      if (!corvant::mfc::QuietScope::IsQuiet(list)) corvant::mfc::NotifyParent(hwnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [hwnd] { corvant::mfc::NotifyParent(hwnd, LBN_DBLCLK); });
  }
  return list;
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Until the widget exists, messages go to the base window.
  auto* list = dynamic_cast<ListBoxWidget*>(GetWidget());
  if (!list) return CWnd::DefWindowProc(message, wParam, lParam);
  // The drag list sees mouse messages first; a message it takes is answered with 0 and goes no
  // further.
  if (corvant::mfc::HandleDragListInput(m_hWnd, message, wParam, lParam)) return 0;
  // This is held for every message below, so changes made by messages raise no LBN_SELCHANGE.
  corvant::mfc::QuietScope quiet(list);
  ListItems items(list);
  LRESULT result = 0;
  if (corvant::mfc::HandleItemListMessage(items, corvant::mfc::kListBoxMessages, message, wParam, lParam, &result)) {
    return result;
  }
  // LB_SETSEL takes its item index from lParam, with -1 meaning every item.
  const int index = static_cast<int>(static_cast<LPARAM>(lParam));
  switch (message) {
    case WM_CREATE:
      // The height is asked for at creation, before any item can be added.
      if (GetStyle() & LBS_OWNERDRAWFIXED) MeasureOwnerDrawnItems();
      return CWnd::DefWindowProc(message, wParam, lParam);
    case LB_GETITEMRECT: {
      if (!ValidItemIndex(wParam, list->count()) || !lParam) return LB_ERR;
      const QRect item = list->visualItemRect(list->item(static_cast<int>(wParam))).translated(ItemsOffset(list));
      // The row's width is the viewport's width, or the extent when that is larger.
      const int width = std::max(list->viewport()->width(), corvant::mfc::WidgetValue(list, kExtent, 0).toInt());
      // Left follows the horizontal scroll. With the viewport at x 2, a scroll of 30, a viewport
      // 200 wide and an extent of 400, the row spans -28 to 372.
      const int left = ItemsOffset(list).x() - list->horizontalScrollBar()->value();
      *reinterpret_cast<RECT*>(lParam) = RECT{left, item.top(), left + width, item.top() + item.height()};
      return 1;
    }
    case LB_SETHORIZONTALEXTENT:
      // The extent is capped at 0x7FFF.
      list->setProperty(kExtent, static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF)));
      list->ApplyExtent();
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return corvant::mfc::WidgetValue(list, kExtent, 0).toInt();
    case LB_DIR: {
      LRESULT last = LB_ERR;
      const std::string spec = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      for (const std::string& name : corvant::mfc::DirListing(spec, static_cast<UINT>(wParam))) {
        // Each name goes through LB_ADDSTRING, so a sorted list places it in order. The variable
        // last keeps the index of the last name added, or LB_ERR when none was.
        corvant::mfc::HandleItemListMessage(items, corvant::mfc::kListBoxMessages, LB_ADDSTRING, 0,
                                            reinterpret_cast<LPARAM>(name.c_str()), &last);
      }
      return last;
    }
    case LB_SETSEL: {
      // The message works only in multiple-selection lists, and any index other than -1 must name
      // an item.
      if (!IsMultiple(list) || (index != -1 && !ValidItemIndex(static_cast<WPARAM>(lParam), list->count())))
        return LB_ERR;
      for (int row = 0; row < list->count(); ++row) {
        // A nonzero wParam selects; zero deselects.
        if (index == -1 || row == index) list->item(row)->setSelected(wParam != 0);
      }
      return 0;
    }
    case LB_GETSEL:
      // This answers 1 or 0 for any list, whatever its selection mode.
      return ValidItemIndex(wParam, list->count()) ? (list->item(static_cast<int>(wParam))->isSelected() ? 1 : 0)
                                                   : LB_ERR;
    case LB_GETSELCOUNT:
      return IsMultiple(list) ? static_cast<LRESULT>(SelectedRows(list).size()) : LB_ERR;
    case LB_GETSELITEMS: {
      if (!IsMultiple(list)) return LB_ERR;
      const std::vector<int> rows = SelectedRows(list);
      // At most wParam rows are copied, in ascending order. The answer is the number copied, or 0
      // when the buffer is null.
      const std::size_t count = std::min<std::size_t>(rows.size(), wParam);
      auto* out = reinterpret_cast<int*>(lParam);
      if (out) std::copy_n(rows.begin(), count, out);
      return static_cast<LRESULT>(out ? count : 0);
    }
    case LB_GETTOPINDEX: {
      // The row under the viewport's top left is the top one; an empty list reports 0.
      const QModelIndex top = list->indexAt(QPoint(1, 1));
      return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
      if (!ValidItemIndex(wParam, list->count())) return LB_ERR;
      list->scrollToItem(list->item(static_cast<int>(wParam)), QAbstractItemView::PositionAtTop);
      return 0;
    case LB_SETITEMHEIGHT: {
      // Only the low word of lParam counts, and it must be within 1..255. wParam is ignored,
      // because every row shares one height.
      const int height = LOWORD(static_cast<std::uintptr_t>(lParam));
      if (height <= 0 || height > 255) return LB_ERR;
      list->setProperty(kItemHeight, height);
      // The height is stored for rows added later and applied now to the existing ones.
      for (int row = 0; row < list->count(); ++row) list->item(row)->setSizeHint(QSize(-1, height));
      return 0;
    }
    case LB_GETITEMHEIGHT:
      // The height is the same whatever the index.
      return ItemHeightOf(list);
    case WM_SETFONT:
      corvant::mfc::ApplyFont(list, wParam);
      return CWnd::DefWindowProc(message, wParam, lParam);
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

int CListBox::AddString(LPCTSTR lpszItem) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
  return static_cast<int>(
      SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex, 0)); }

void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT, 0, 0); }

int CListBox::Dir(UINT attr, LPCTSTR lpszWildCard) {
  return static_cast<int>(SendMessage(LB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)));
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT, 0, 0)); }

int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL, 0, 0)); }

int CListBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect), 0));
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
  return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const {
  rString = corvant::mfc::ReadItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex);
}

int CListBox::GetTextLen(int nIndex) const {
  return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0));
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
  return static_cast<int>(
      SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return static_cast<int>(
      SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
  return static_cast<int>(
      SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

int CListBox::GetSel(int nIndex) const {
  return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex), 0));
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
  // LB_SETSEL takes the select flag in wParam and the index in lParam, the reverse of this
  // method's parameters.
  return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}

int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT, 0, 0)); }

int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const {
  return static_cast<int>(
      SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX, 0, 0)); }

int CListBox::SetTopIndex(int nIndex) {
  return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex), 0));
}

int CListBox::GetItemHeight(int nIndex) const {
  return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex), 0));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  // Only the low 16 bits of the height reach LB_SETITEMHEIGHT.
  return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

int CListBox::GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT, 0, 0)); }

void CListBox::SetHorizontalExtent(int cxExtent) {
  // A negative extent is sent as 0, which turns sideways scrolling off.
  SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max(cxExtent, 0)), 0);
}

// Both do nothing here; an owner-drawn list overrides them.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The parent's default handling returns these two messages to the list, which draws or measures
  // and reports them as handled.
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = TRUE;
  return TRUE;
}

void CListBox::MeasureOwnerDrawnItems() {
  HWND parent = ::GetParent(m_hWnd);
  const auto* list = qobject_cast<const QListWidget*>(GetWidget());
  if (!parent || !list) return;
  MEASUREITEMSTRUCT item;
  item.CtlType = ODT_LISTBOX;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID());
  // The font's height is offered, and the parent may replace it.
  item.itemHeight = static_cast<UINT>(list->fontMetrics().height());
  ::SendMessage(parent, WM_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  // A height the parent leaves at 0 or above 255 is rejected, so the rows keep the font's height.
  SetItemHeight(0, item.itemHeight);
}

namespace corvant::mfc {

int ReplaceListItem(CListBox& list, int index, LPCTSTR text, DWORD_PTR data) {
  if (index < 0 || index >= list.GetCount()) return LB_ERR;
  // Redrawing is held off so that the removal and the insertion show as one change.
  list.SetRedraw(FALSE);
  list.DeleteString(static_cast<UINT>(index));
  // InsertString never sorts, so even in a sorted list the text stays at the same index.
  const int at = list.InsertString(index, text);
  list.SetItemData(at, data);
  list.SetRedraw(TRUE);
  return at;
}

void SwapListItems(CListBox& list, int a, int b) {
  const int count = list.GetCount();
  if (a == b || a < 0 || b < 0 || a >= count || b >= count) return;
  const int low = std::min(a, b);
  const int high = std::max(a, b);
  CString lowText;
  CString highText;
  // Both items are read before either is replaced. Each replacement keeps the item count, so
  // neither index moves.
  list.GetText(low, lowText);
  list.GetText(high, highText);
  const DWORD_PTR lowData = list.GetItemData(low);
  const DWORD_PTR highData = list.GetItemData(high);
  ReplaceListItem(list, low, highText, highData);
  ReplaceListItem(list, high, lowText, lowData);
}

}  // namespace corvant::mfc
