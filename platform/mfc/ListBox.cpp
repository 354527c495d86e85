#include "platform/mfc/ListBox.h"

#include <QListWidget>
#include <algorithm>
#include <vector>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/ItemList.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

constexpr const char* kSorted = "corvantSorted";
constexpr const char* kItemHeight = "corvantItemHeight";

bool IsMultiple(const QListWidget* list) { return list->selectionMode() != QAbstractItemView::SingleSelection; }

class ListItems : public corvant::mfc::ItemListWidget {
 public:
  explicit ListItems(QListWidget* list) : list_(list) {}
  int Count() const override { return list_->count(); }
  QString Text(int index) const override { return list_->item(index)->text(); }
  void Insert(int index, const QString& text) override {
    auto* item = new QListWidgetItem(text);
    const int height = corvant::mfc::WidgetValue(list_, kItemHeight, 0).toInt();
    if (height > 0) item->setSizeHint(QSize(-1, height));
    list_->insertItem(index, item);
  }
  void Remove(int index) override { delete list_->takeItem(index); }
  void Clear() override { list_->clear(); }
  DWORD_PTR Data(int index) const override {
    return static_cast<DWORD_PTR>(list_->item(index)->data(Qt::UserRole).toULongLong());
  }
  void SetData(int index, DWORD_PTR data) override {
    list_->item(index)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(data)));
  }
  int CurrentIndex() const override {
    if (IsMultiple(list_)) return list_->currentRow();
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
  }
  void SetCurrentIndex(int index) override {
    if (index < 0) {
      list_->clearSelection();
      return;
    }
    list_->setCurrentRow(index,
                         IsMultiple(list_) ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
  }
  bool Sorted() const override { return corvant::mfc::WidgetValue(list_, kSorted, false).toBool(); }

 private:
  QListWidget* list_;
};

std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool ValidRow(const QListWidget* list, WPARAM index) {
  return static_cast<LPARAM>(index) >= 0 && static_cast<int>(index) < list->count();
}

}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const auto style = static_cast<DWORD>(cs.style);
  auto* list = new QListWidget(parentWidget);
  list->setSelectionMode((style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                         : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
  list->setProperty(kSorted, (style & LBS_SORT) != 0);
  if (style & LBS_NOTIFY) {
    const HWND hwnd = m_hWnd;
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [hwnd, list] {
      if (!corvant::mfc::QuietScope::IsQuiet(list)) corvant::mfc::NotifyParent(hwnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [hwnd] { corvant::mfc::NotifyParent(hwnd, LBN_DBLCLK); });
  }
  return list;
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = qobject_cast<QListWidget*>(GetWidget());
  if (!list) return CWnd::DefWindowProc(message, wParam, lParam);
  corvant::mfc::QuietScope quiet(list);
  ListItems items(list);
  LRESULT result = 0;
  if (corvant::mfc::HandleItemListMessage(items, corvant::mfc::kListBoxMessages, message, wParam, lParam, &result)) {
    return result;
  }
  const int index = static_cast<int>(static_cast<LPARAM>(lParam));
  switch (message) {
    case LB_SETSEL: {
      if (!IsMultiple(list) || (index != -1 && !ValidRow(list, static_cast<WPARAM>(lParam)))) return LB_ERR;
      for (int row = 0; row < list->count(); ++row) {
        if (index == -1 || row == index) list->item(row)->setSelected(wParam != 0);
      }
      return 0;
    }
    case LB_GETSEL:
      return ValidRow(list, wParam) ? (list->item(static_cast<int>(wParam))->isSelected() ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
      return IsMultiple(list) ? static_cast<LRESULT>(SelectedRows(list).size()) : LB_ERR;
    case LB_GETSELITEMS: {
      if (!IsMultiple(list)) return LB_ERR;
      const std::vector<int> rows = SelectedRows(list);
      const std::size_t count = std::min<std::size_t>(rows.size(), wParam);
      auto* out = reinterpret_cast<int*>(lParam);
      if (out) std::copy_n(rows.begin(), count, out);
      return static_cast<LRESULT>(out ? count : 0);
    }
    case LB_GETTOPINDEX: {
      const QModelIndex top = list->indexAt(QPoint(1, 1));
      return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
      if (!ValidRow(list, wParam)) return LB_ERR;
      list->scrollToItem(list->item(static_cast<int>(wParam)), QAbstractItemView::PositionAtTop);
      return 0;
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(static_cast<std::uintptr_t>(lParam));
      if (height <= 0 || height > 255) return LB_ERR;
      list->setProperty(kItemHeight, height);
      for (int row = 0; row < list->count(); ++row) list->item(row)->setSizeHint(QSize(-1, height));
      return 0;
    }
    case LB_GETITEMHEIGHT:
      return corvant::mfc::WidgetValue(list, kItemHeight, list->fontMetrics().height()).toInt();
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
  return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
