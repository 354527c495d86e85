/*
 * Measures list box item texts in the list's own font and turns the widest width into a horizontal
 * extent. UpdateListBoxHorizontalExtent checks that the window is a list box,
 * GetListBoxMaxTextWidth measures every item through MeasureWidestListItem, and
 * SetListBoxExtentForWidth adds the window's non-client width through HorizontalExtentFor before
 * setting the extent.
 */
#include "core/controls/ListBoxExtent.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/WindowDC.h"

int MeasureWidestListItem(CListBox& list, int skipIndex, CString* widestText) {
  CClientDC dc(&list);
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)));
  // The list's font goes into the client DC so the widths match what the list draws; the previous
  // font is put back afterwards.
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  int widest = 0;
  if (widestText) widestText->Empty();
  for (int index = 0; index < list.GetCount(); ++index) {
    if (index == skipIndex) continue;
    CString text;
    list.GetText(index, text);
    const int width = dc.GetTextExtent(text).cx;
    if (width > widest) {
      widest = width;
      if (widestText) *widestText = text;
    }
  }
  if (previous) dc.SelectObject(previous);
  return widest;
}

int GetListBoxMaxTextWidth(CWnd* list) {
  auto* box = dynamic_cast<CListBox*>(list);
  return box ? MeasureWidestListItem(*box, -1, nullptr) : 0;
}

int HorizontalExtentFor(int textWidth, const CRect& window, const CRect& client) {
  // Example: a 300-pixel text in a window 200 wide with a client 183 wide gives 317, while a width
  // of 0 stays 0, so an empty list gets no scroll range.
  if (textWidth != 0 && client.Width() < window.Width()) textWidth += window.Width() - client.Width();
  return textWidth;
}

void SetListBoxExtentForWidth(CListBox& list, int textWidth) {
  CRect bounds;
  CRect client;
  list.GetWindowRect(&bounds);
  list.GetClientRect(&client);
  list.SetHorizontalExtent(HorizontalExtentFor(textWidth, bounds, client));
}

void UpdateListBoxHorizontalExtent(CWnd* window) {
  if (!window || !window->IsKindOf(RUNTIME_CLASS(CListBox))) return;
  auto* list = static_cast<CListBox*>(window);
  SetListBoxExtentForWidth(*list, GetListBoxMaxTextWidth(list));
}
