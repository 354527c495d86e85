#pragma once
// A list box whose items the user reorders by dragging (see DragList.h): it
// answers the drag steps its parent hands back to it, shows an insertion mark
// before the item under the mouse and moves the dragged item there on the
// drop. Points are in the list's client coordinates. The mark is inverted on
// a client context of the list, so inverting it again erases it.

#include "platform/mfc/ListBox.h"

class CDragListBox : public CListBox {
  DECLARE_DYNAMIC(CDragListBox)

 public:
  CDragListBox() = default;

  // The item under the point, -1 for none; with bAutoScroll a point above or
  // below the list scrolls it.
  int ItemFromPt(CPoint pt, BOOL bAutoScroll = TRUE) const;

  // TRUE starts the drag; the mark goes before the item under the point.
  virtual BOOL BeginDrag(CPoint pt);
  virtual void CancelDrag(CPoint pt);
  // Moves the mark to the item under the point; the cursor to show.
  virtual UINT Dragging(CPoint pt);
  // Moves the item at nSrcIndex before the item under the point and selects
  // it; nothing for a point over no item or a drop in the item's own place.
  virtual void Dropped(int nSrcIndex, CPoint pt);
  // Puts the insertion mark before the item (-1: no mark), erasing the one
  // shown before.
  virtual void DrawInsert(int nItem);

 protected:
  // Inverts the mark before an item with that rectangle.
  virtual void InvertInsertMark(CDC* pDC, const CRect& item);

  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

  int m_nLast = -1;

  DECLARE_MESSAGE_MAP()
};
