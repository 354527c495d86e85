#pragma once
// The main frame's output pane. In a batch run every message it shows also
// goes to a stream (standard error), so a person running the program
// without a window follows its progress, and the run's end can tell
// whether it reported an error.

#include <cstdio>

#include "core/output/ZWOutputWnd.h"

class CQXOutputWnd : public CZWOutputWnd {
  DECLARE_DYNAMIC(CQXOutputWnd)

 public:
  CQXOutputWnd() = default;

  // Null: the messages stay in the pane.
  void SetEcho(std::FILE* stream) { m_pEcho = stream; }
  // Whether an error or severe message was written to the stream.
  bool HasEchoedErrors() const { return m_bEchoedErrors; }

 protected:
  void OnMessageAdded(int nKind, const char* lpszText) override;

 private:
  std::FILE* m_pEcho = nullptr;
  bool m_bEchoedErrors = false;
};
