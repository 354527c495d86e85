/*
 * The combo box control built on a Qt combo box. CreateWidget makes the widget from the window
 * style and ties user actions to parent notifications; DefWindowProc answers messages. Each
 * message first goes to the shared item-list handler through ComboItems, an adapter over the
 * QComboBox. Text, drop-down, text-limit, font and focus messages are handled in the switch. Each
 * message runs under a QuietScope on the widget, and the activated handler returns early while
 * IsQuiet reports it. The public wrappers send the matching CB_ message and cast the result.
 */
#include "platform/mfc/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/ItemList.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

using corvant::mfc::FromQString;
using corvant::mfc::ToQString;

namespace {

// Dynamic property on the QComboBox that records CBS_SORT; CreateWidget sets it and
// ComboItems::Sorted reads it.
constexpr const char* kSorted = "corvantSorted";

// Holds nothing but the widget pointer, so DefWindowProc makes one per message.
class ComboItems : public corvant::mfc::ItemListWidget {
 public:
  explicit ComboItems(QComboBox* combo) : combo_(combo) {}
  int Count() const override { return combo_->count(); }
  QString Text(int index) const override { return combo_->itemText(index); }
  void Insert(int index, const QString& text) override {
    // The system selects nothing when a list gets its first item.
    const int current = combo_->currentIndex();
    const QString edit = combo_->currentText();
    combo_->insertItem(index, text);
    // QComboBox selects the first item put into an empty box; restoring -1 undoes that, and the
    // edit text is put back so typed text is kept.
    if (current < 0) {
      combo_->setCurrentIndex(-1);
      if (combo_->isEditable()) combo_->setEditText(edit);
    }
  }
  void Remove(int index) override { combo_->removeItem(index); }
  void Clear() override { combo_->clear(); }
  // Item data is stored as a qulonglong QVariant; an item never given data reads as 0, since an
  // invalid QVariant converts to 0.
  DWORD_PTR Data(int index) const override { return static_cast<DWORD_PTR>(combo_->itemData(index).toULongLong()); }
  void SetData(int index, DWORD_PTR data) override {
    combo_->setItemData(index, QVariant::fromValue(static_cast<qulonglong>(data)));
  }
  int CurrentIndex() const override { return combo_->currentIndex(); }
  void SetCurrentIndex(int index) override { combo_->setCurrentIndex(index); }
  // A box made without the property counts as unsorted.
  bool Sorted() const override { return corvant::mfc::WidgetValue(combo_, kSorted, false).toBool(); }

 private:
  QComboBox* combo_;
};

// Tells the parent when its list is about to drop down (CBN_DROPDOWN, in
// time for the parent to change the items) and when it has closed
// (CBN_CLOSEUP), whether the user or a message opened it.
class DroppingComboBox : public QComboBox {
 public:
  DroppingComboBox(QWidget* parent, HWND hwnd) : QComboBox(parent), hwnd_(hwnd) {}

  void showPopup() override {
    corvant::mfc::NotifyParent(hwnd_, CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    // Read before hiding because the view is hidden afterwards; closing a list that was not open
    // sends no CBN_CLOSEUP.
    const bool dropped = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (dropped) corvant::mfc::NotifyParent(hwnd_, CBN_CLOSEUP);
  }

 private:
  HWND hwnd_;
};

// An editable box reports its edit text even when no item matches. A fixed list reports the
// selected item's text, or an empty string when nothing is selected.
std::string CurrentText(const QComboBox* combo) {
  if (combo->isEditable()) return FromQString(combo->currentText());
  return combo->currentIndex() < 0 ? std::string() : FromQString(combo->itemText(combo->currentIndex()));
}

}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CComboBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const auto style = static_cast<DWORD>(cs.style);
  auto* combo = new DroppingComboBox(parentWidget, m_hWnd);
  // The low two style bits choose the kind: only CBS_DROPDOWNLIST gives a fixed list, and
  // CBS_SIMPLE and CBS_DROPDOWN both become editable.
  combo->setEditable((style & 0x3u) != CBS_DROPDOWNLIST);
  // Stops Enter from adding the typed text as an item, so items change only through messages.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setProperty(kSorted, (style & CBS_SORT) != 0);
  // The height a combo box is made with is that of its dropped-down list;
  // the box itself keeps the height of one line, as the window reports it.
  combo->setFixedHeight(combo->sizeHint().height());
  // Copied so the lambdas capture the handle by value rather than this.
  const HWND hwnd = m_hWnd;
  // A pick of the user's, with the mouse or the keys, changes the selection
  // and ends it: a parent may hear of either (CBN_SELCHANGE, CBN_SELENDOK).
  QObject::connect(combo, &QComboBox::activated, combo, [hwnd, combo] {
    if (corvant::mfc::QuietScope::IsQuiet(combo)) return;
    corvant::mfc::NotifyParent(hwnd, CBN_SELCHANGE);
    corvant::mfc::NotifyParent(hwnd, CBN_SELENDOK);
  });
  if (QLineEdit* edit = combo->lineEdit()) {
    // textEdited comes only from typing, not from setEditText, so WM_SETTEXT sends no
    // CBN_EDITCHANGE.
    QObject::connect(edit, &QLineEdit::textEdited, combo, [hwnd] { corvant::mfc::NotifyParent(hwnd, CBN_EDITCHANGE); });
  }
  return combo;
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* combo = qobject_cast<QComboBox*>(GetWidget());
  // Before the widget exists, messages go to the base window procedure.
  if (!combo) return CWnd::DefWindowProc(message, wParam, lParam);
  corvant::mfc::QuietScope quiet(combo);
  ComboItems items(combo);
  LRESULT result = 0;
  // Messages the shared handler recognizes from kComboBoxMessages are answered there; the rest
  // fall through to the switch.
  if (corvant::mfc::HandleItemListMessage(items, corvant::mfc::kComboBoxMessages, message, wParam, lParam, &result)) {
    return result;
  }
  switch (message) {
    case WM_SETTEXT: {
      const QString text = lParam ? ToQString(reinterpret_cast<LPCSTR>(lParam)) : QString();
      if (combo->isEditable()) {
        combo->setEditText(text);
      } else {
        // A fixed list shows only its items: the text picks the item that has it.
        const int found = corvant::mfc::FindItem(items, -1, text, true);
        if (found < 0) return CB_ERR;
        combo->setCurrentIndex(found);
      }
      // The base procedure still sees the message after the widget is updated, but TRUE is
      // returned in place of its result.
      CWnd::DefWindowProc(message, wParam, lParam);
      return TRUE;
    }
    case WM_GETTEXT:
      // As WM_GETTEXT defines, wParam is the buffer size and lParam the buffer.
      return corvant::mfc::CopyTextToBuffer(CurrentText(combo), wParam, lParam);
    case WM_GETTEXTLENGTH:
      // The size of the same string WM_GETTEXT copies, without a terminator.
      return static_cast<LRESULT>(CurrentText(combo).size());
    case CB_SHOWDROPDOWN:
      if (wParam) {
        combo->showPopup();
      } else {
        combo->hidePopup();
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      // Dropped means the popup's view is visible.
      return combo->view() && combo->view()->isVisible() ? TRUE : FALSE;
    case CB_LIMITTEXT:
      // A fixed list has no line edit, so limiting fails.
      if (!combo->lineEdit()) return CB_ERR;
      // Zero and any value above 32767 both give 32767: LimitText(0) and LimitText(100000) allow
      // 32767 characters, LimitText(20) allows 20.
      combo->lineEdit()->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(std::min<WPARAM>(wParam, 32767)));
      return TRUE;
    case WM_SETFONT:
      // The font goes to the widget first, and the base procedure still handles the message.
      corvant::mfc::ApplyFont(combo, wParam);
      return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_SETFOCUS:
      // The parent hears of the focus change before the base procedure handles it.
      corvant::mfc::NotifyParent(m_hWnd, CBN_SETFOCUS);
      return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_KILLFOCUS:
      corvant::mfc::NotifyParent(m_hWnd, CBN_KILLFOCUS);
      return CWnd::DefWindowProc(message, wParam, lParam);
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

int CComboBox::AddString(LPCTSTR lpszString) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  return static_cast<int>(
      SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex, 0)); }

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT, 0, 0)); }

int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL, 0, 0)); }

int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0));
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  rString = corvant::mfc::ReadItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex);
}

int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0));
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return static_cast<int>(
      SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return static_cast<int>(
      SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  return static_cast<int>(
      SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

// Goes through showPopup or hidePopup, so opening by message sends CBN_DROPDOWN and closing sends
// CBN_CLOSEUP, unlike other changes made by messages.
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt), 0); }

BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE, 0, 0)); }

BOOL CComboBox::LimitText(int nMaxChars) {
  // Succeeds unless DefWindowProc returns CB_ERR, which happens when the box has no line edit.
  return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars), 0) != CB_ERR;
}
