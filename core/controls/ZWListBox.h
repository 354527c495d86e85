#pragma once
// The framework's list box: every change of its items is first offered to a
// hook that may refuse it (the request then answers as a failure and the
// list stays as it was), and with automatic extent on, every change that
// succeeds sets the horizontal scroll range to the widest item.

#include "platform/mfc/ListBox.h"

class CZWListBox : public CListBox {
  DECLARE_DYNAMIC(CZWListBox)

 public:
  CZWListBox() = default;
  ~CZWListBox() override = default;

  void SetAutomaticExtent(bool on) { m_bAutomaticExtent = on; }
  bool GetAutomaticExtent() const { return m_bAutomaticExtent; }

  // TRUE lets the change happen.
  virtual bool CanAddString(const char* text);
  virtual bool CanInsertString(int index, const char* text);
  virtual bool CanDeleteString(int index);
  virtual bool CanResetContent();
  virtual bool CanDir(UINT attributes, const char* fileSpec);

 protected:
  afx_msg LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDir(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  // Lets the list box make an allowed change and keeps the extent up to date.
  LRESULT Change(bool allowed, LRESULT refusal);

  bool m_bAutomaticExtent = true;
};
