#pragma once
// The branding library's singleton. It puts the product line's button on a
// frame's menu row, at its right end.

class CFrameWnd;
class CWnd;

class QLMBranding {
 public:
  // The singleton, made on first use; there always is one.
  static QLMBranding* GetQLMBranding();
  // Deletes the object; when it is the singleton, the next GetQLMBranding
  // makes a new one.
  void DestroyQLMBranding();

  // The line button on the frame's own menu row, at its right end, its text
  // in line with the titles' text and as far from the right edge as the
  // first title's is from the left, with the margins around it (left, top,
  // right). FALSE when the frame has no window.
  bool PutLineButton(CFrameWnd* pFrame, int nLeftMargin, int nTopMargin, int nRightMargin);
  // The same on the given menu bar (a toolkit menu bar of the frame), with a
  // bottom margin too; without a menu bar, on the frame's own menu row.
  bool PutLineButtonEx(CFrameWnd* pFrame, int nLeftMargin, int nTopMargin, int nRightMargin, int nBottomMargin,
                       CWnd* pMenuBar);

  // The product line the button names.
  static constexpr const char* kLineName = "Tessary";

  static QLMBranding* m_self;

 private:
  QLMBranding() = default;
  ~QLMBranding() = default;
};
