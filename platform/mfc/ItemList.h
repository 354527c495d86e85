#pragma once
// The list of strings that combo boxes and list boxes share: adding (in
// sorted place for a sorted control), inserting, deleting, finding by prefix
// or whole text without regard to case, the current selection and the data
// kept with each item. One handler answers both controls' families of
// messages (CB_ADDSTRING and LB_ADDSTRING, ...), which differ only in their
// numbers.

#include <QString>

#include "platform/win32/Message.h"

namespace corvant::mfc {

// A control's list as its widget holds it.
class ItemListWidget {
 public:
  virtual ~ItemListWidget() = default;
  virtual int Count() const = 0;
  virtual QString Text(int index) const = 0;
  virtual void Insert(int index, const QString& text) = 0;
  virtual void Remove(int index) = 0;
  virtual void Clear() = 0;
  virtual DWORD_PTR Data(int index) const = 0;
  virtual void SetData(int index, DWORD_PTR data) = 0;
  // -1 for no selection.
  virtual int CurrentIndex() const = 0;
  virtual void SetCurrentIndex(int index) = 0;
  virtual bool Sorted() const = 0;
};

struct ItemListMessages {
  UINT addString;
  UINT insertString;
  UINT deleteString;
  UINT getCount;
  UINT getCurSel;
  UINT setCurSel;
  UINT getText;
  UINT getTextLen;
  UINT resetContent;
  UINT findString;
  UINT findStringExact;
  UINT selectString;
  UINT getItemData;
  UINT setItemData;
};

extern const ItemListMessages kComboBoxMessages;
extern const ItemListMessages kListBoxMessages;

// Whether a message's index names one of count items.
bool ValidItemIndex(WPARAM index, int count);

// The item at or after start + 1 (wrapping round to start; from the first
// item when start is -1) whose text begins with text, or equals it when
// exact, without regard to case; -1 when there is none.
int FindItem(const ItemListWidget& list, int start, const QString& text, bool exact);

// Answers a message of the family; false when the message is not one of
// them. Errors answer -1 (CB_ERR, LB_ERR).
bool HandleItemListMessage(ItemListWidget& list, const ItemListMessages& ids, UINT message, WPARAM wParam,
                           LPARAM lParam, LRESULT* result);

}  // namespace corvant::mfc
