/*
 * Answers the string-list messages of both combo boxes and list boxes through the ItemListWidget
 * interface. The two message tables give each family's numbers for the same roles, so one handler
 * can serve both. HandleItemListMessage tests the message against each role in turn and reads an
 * index from wParam and a narrow string from lParam. It writes the answer to result and returns
 * false for any other message, so the caller can go on to its own handling. All text matching,
 * both for finding and for sorted placement, ignores case.
 */
#include "platform/mfc/ItemList.h"

#include "platform/mfc/ControlSupport.h"
#include "platform/win32/CommCtrl.h"

namespace corvant::mfc {

// The aggregate is filled by position, so the order must follow the fields of ItemListMessages.
const ItemListMessages kComboBoxMessages = {
    CB_ADDSTRING,       CB_INSERTSTRING, CB_DELETESTRING, CB_GETCOUNT,     CB_GETCURSEL,
    CB_SETCURSEL,       CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_RESETCONTENT, CB_FINDSTRING,
    CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETITEMDATA,  CB_SETITEMDATA,
};

const ItemListMessages kListBoxMessages = {
    LB_ADDSTRING,       LB_INSERTSTRING, LB_DELETESTRING, LB_GETCOUNT,     LB_GETCURSEL,
    LB_SETCURSEL,       LB_GETTEXT,      LB_GETTEXTLEN,   LB_RESETCONTENT, LB_FINDSTRING,
    LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETITEMDATA,  LB_SETITEMDATA,
};

namespace {

constexpr LRESULT kError = -1;

// A null pointer is read as an empty string.
QString TextOf(LPARAM lParam) { return lParam ? ToQString(reinterpret_cast<LPCSTR>(lParam)) : QString(); }

// After every item that sorts before or equal to the text.
int SortedPosition(const ItemListWidget& list, const QString& text) {
  int position = 0;
  // This is a linear scan that stops at the first item sorting after the text, so equal items keep
  // the order they were added in. For example, adding "b" to "a","B","c" stops at "c", giving
  // position 2.
  while (position < list.Count() && QString::compare(list.Text(position), text, Qt::CaseInsensitive) <= 0) {
    ++position;
  }
  return position;
}

}  // namespace

bool ValidItemIndex(WPARAM index, int count) {
  // Reading the value as signed rejects -1 and any other negative value that WPARAM carries as a
  // huge unsigned number.
  return static_cast<LPARAM>(index) >= 0 && static_cast<int>(index) < count;
}

int FindItem(const ItemListWidget& list, int start, const QString& text, bool exact) {
  const int count = list.Count();
  if (count == 0) return -1;
  // The search starts at start + 1 and wraps, so start itself is checked last. For example, with
  // count 5 and start 4, the first index is 5, which wraps to 0, and index 4 comes at step 4.
  const int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    const QString item = list.Text(index);
    const bool match =
        exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive);
    if (match) return index;
  }
  return -1;
}

bool HandleItemListMessage(ItemListWidget& list, const ItemListMessages& ids, UINT message, WPARAM wParam,
                           LPARAM lParam, LRESULT* result) {
  // A wParam of (WPARAM)-1 becomes -1 here.
  const int index = static_cast<int>(static_cast<LPARAM>(wParam));
  if (message == ids.addString) {
    const QString text = TextOf(lParam);
    // A sorted control puts the text in its sorted place; any other control appends it. The result
    // is the position used.
    const int at = list.Sorted() ? SortedPosition(list, text) : list.Count();
    list.Insert(at, text);
    *result = at;
  } else if (message == ids.insertString) {
    // Both -1 and an index equal to the count append; any other index outside 0..count is an
    // error.
    if (index < -1 || index > list.Count()) {
      *result = kError;
    } else {
      // Inserting never sorts, even in a sorted control.
      const int at = index == -1 ? list.Count() : index;
      list.Insert(at, TextOf(lParam));
      *result = at;
    }
  } else if (message == ids.deleteString) {
    if (!ValidItemIndex(wParam, list.Count())) {
      *result = kError;
    } else {
      // The answer is the number of items left after the removal.
      list.Remove(index);
      *result = list.Count();
    }
  } else if (message == ids.getCount) {
    *result = list.Count();
  } else if (message == ids.getCurSel) {
    *result = list.CurrentIndex();
  } else if (message == ids.setCurSel) {
    // -1 and indexes past the end clear the selection and report an error.
    const bool valid = ValidItemIndex(wParam, list.Count());
    // An invalid index still changes state: it clears the selection.
    list.SetCurrentIndex(valid ? index : -1);
    *result = valid ? index : kError;
  } else if (message == ids.getText) {
    *result = ValidItemIndex(wParam, list.Count()) ? CopyWholeText(FromQString(list.Text(index)), lParam) : kError;
  } else if (message == ids.getTextLen) {
    *result =
        ValidItemIndex(wParam, list.Count()) ? static_cast<LRESULT>(FromQString(list.Text(index)).size()) : kError;
  } else if (message == ids.resetContent) {
    // Clearing always answers 0.
    list.Clear();
    *result = 0;
  } else if (message == ids.findString || message == ids.findStringExact) {
    *result = FindItem(list, index, TextOf(lParam), message == ids.findStringExact);
  } else if (message == ids.selectString) {
    // Selection always matches by prefix. When nothing matches, the current selection is left
    // unchanged and -1 is the answer.
    const int found = FindItem(list, index, TextOf(lParam), false);
    if (found >= 0) list.SetCurrentIndex(found);
    *result = found;
  } else if (message == ids.getItemData) {
    *result = ValidItemIndex(wParam, list.Count()) ? static_cast<LRESULT>(list.Data(index)) : kError;
  } else if (message == ids.setItemData) {
    // Data is stored only for a valid index, and the result reports the same check.
    if (ValidItemIndex(wParam, list.Count())) list.SetData(index, static_cast<DWORD_PTR>(lParam));
    *result = ValidItemIndex(wParam, list.Count()) ? 0 : kError;
  } else {
    // The result is left untouched for messages outside the family.
    return false;
  }
  return true;
}

}  // namespace corvant::mfc
