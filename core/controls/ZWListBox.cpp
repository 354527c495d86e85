/*
 * Intercepts the list box's item-changing messages and asks the matching virtual Can hook first;
 * Change passes only an allowed message on to the default list box handling. Every hook here
 * allows everything, and a derived class may override them to refuse.
 */
#include "core/controls/ZWListBox.h"

#include "core/controls/ListBoxExtent.h"

IMPLEMENT_DYNAMIC(CZWListBox, CListBox)

BEGIN_MESSAGE_MAP(CZWListBox, CListBox)
  ON_MESSAGE(LB_ADDSTRING, OnAddString)
  ON_MESSAGE(LB_INSERTSTRING, OnInsertString)
  ON_MESSAGE(LB_DELETESTRING, OnDeleteString)
  ON_MESSAGE(LB_RESETCONTENT, OnResetContent)
  ON_MESSAGE(LB_DIR, OnDir)
END_MESSAGE_MAP()

namespace {

const char* TextOf(LPARAM lParam) { return reinterpret_cast<const char*>(lParam); }

}  // namespace

bool CZWListBox::CanAddString(const char*) { return true; }

bool CZWListBox::CanInsertString(int, const char*) { return true; }

bool CZWListBox::CanDeleteString(int) { return true; }

bool CZWListBox::CanResetContent() { return true; }

bool CZWListBox::CanDir(UINT, const char*) { return true; }

LRESULT CZWListBox::Change(bool allowed, LRESULT refusal) {
  if (!allowed) return refusal;
  // Default hands the current message to the list box; a negative result (LB_ERR or LB_ERRSPACE)
  // means it failed, so the extent is left alone.
  const LRESULT result = Default();
  if (result >= 0 && m_bAutomaticExtent) UpdateListBoxHorizontalExtent(this);
  return result;
}

// A refused insertion answers as a list box answers one that failed.
LRESULT CZWListBox::OnAddString(WPARAM, LPARAM lParam) { return Change(CanAddString(TextOf(lParam)), LB_ERR); }

LRESULT CZWListBox::OnInsertString(WPARAM wParam, LPARAM lParam) {
  // The index goes through LPARAM so that -1, which appends at the end, keeps its sign.
  return Change(CanInsertString(static_cast<int>(static_cast<LPARAM>(wParam)), TextOf(lParam)), LB_ERR);
}

LRESULT CZWListBox::OnDeleteString(WPARAM wParam, LPARAM) {
  return Change(CanDeleteString(static_cast<int>(static_cast<LPARAM>(wParam))), 0);
}

LRESULT CZWListBox::OnResetContent(WPARAM, LPARAM) { return Change(CanResetContent(), 0); }

LRESULT CZWListBox::OnDir(WPARAM wParam, LPARAM lParam) {
  return Change(CanDir(static_cast<UINT>(wParam), TextOf(lParam)), 0);
}
