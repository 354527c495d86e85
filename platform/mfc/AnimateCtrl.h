#pragma once
// The animation control: plays a short looped animation, as status bars show
// while something runs. Its animation is a resource of type AVI kept as a
// PNG strip of square frames side by side (resources/avi/<id>.png: each
// frame is as wide as the image is high), shown one frame every
// kFramePeriod milliseconds of a window timer, so it follows the service
// clock.

#include <QImage>
#include <vector>

#include "platform/mfc/Wnd.h"

// Animation control styles.
#define ACS_CENTER 0x0001u
#define ACS_TRANSPARENT 0x0002u
#define ACS_AUTOPLAY 0x0004u

#define RT_AVI "AVI"

class CAnimateCtrl : public CWnd {
  DECLARE_DYNAMIC(CAnimateCtrl)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  static constexpr UINT kFramePeriod = 100;

  CAnimateCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Loads the animation of the AVI resource (the preferred resources
  // first) and shows its first frame; FALSE when there is none or it is no
  // frame strip. With ACS_AUTOPLAY it starts playing at once.
  BOOL Open(UINT nID);
  // Stops and forgets the animation.
  BOOL Close();
  // Plays frames nFrom to nTo (-1: the last), nRep times (-1: without end).
  BOOL Play(UINT nFrom, UINT nTo, UINT nRep);
  BOOL Stop();
  // Shows one frame (-1: the last) without playing.
  BOOL Seek(UINT nTo);

  int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
  int GetCurrentFrame() const { return m_nFrame; }
  BOOL IsPlaying() const { return m_bPlaying; }

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();

 private:
  void ShowFrame(int frame);
  // A frame of the running play, which may be its end.
  void ShowPlayedFrame(int frame);
  int LastFrame(UINT frame) const;

  std::vector<QImage> m_frames;
  int m_nFrame = -1;
  int m_nFirst = 0;
  int m_nLast = 0;
  UINT m_nRepeatsLeft = 0;
  BOOL m_bPlaying = FALSE;

  DECLARE_MESSAGE_MAP()
};
