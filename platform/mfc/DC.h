#pragma once
// The device context: the framework's drawing interface. It keeps what the
// drawing code selects and sets (pen, brush, font, bitmap, colours, modes,
// mapping, clipping, the current position, saved states) and hands every
// primitive to its surface in device pixels. Text is measured and laid out
// through the process-wide metrics provider, so the same layout is drawn and
// reported by DT_CALCRECT.
//
// A fresh context holds the black pen, the white brush, the system font,
// black text on an opaque white background, R2_COPYPEN and MM_TEXT. A
// context without a surface (a plain CDC, or a memory context whose bitmap
// cannot be drawn on) accepts every call and draws nothing.

#include <QImage>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/DCMapping.h"
#include "platform/mfc/DeviceCaps.h"
#include "platform/mfc/DrawingSurface.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/String.h"

// GetClipBox results.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)

 public:
  CDC();
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT
  static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }
  BOOL IsPrinting() const { return m_bPrinting; }

  // A memory context with the device capabilities of dc (the screen's when
  // null); it draws into the bitmap selected into it.
  BOOL CreateCompatibleDC(CDC* dc);
  // Ends drawing: the surface is released and the context draws no more.
  BOOL DeleteDC();

  // Selecting returns what was selected before, null when the object cannot
  // be selected (never made, or a bitmap into a context that is not a memory
  // context).
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const { return state_.pen; }
  CBrush* GetCurrentBrush() const { return state_.brush; }
  CFont* GetCurrentFont() const { return state_.font; }
  CBitmap* GetCurrentBitmap() const { return state_.bitmap; }

  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return state_.textColor; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return state_.bkColor; }
  int SetBkMode(int mode);
  int GetBkMode() const { return state_.bkMode; }
  int SetROP2(int mode);
  int GetROP2() const { return state_.rop2; }

  int SetMapMode(int mode);
  int GetMapMode() const { return state_.mapping.mode; }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint GetWindowOrg() const { return state_.mapping.windowOrg; }
  CPoint OffsetWindowOrg(int dx, int dy);
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  CPoint GetViewportOrg() const { return state_.mapping.viewportOrg; }
  CPoint OffsetViewportOrg(int dx, int dy);
  // Only in MM_ISOTROPIC and MM_ANISOTROPIC; otherwise nothing changes and
  // the result is 0 x 0.
  CSize SetWindowExt(int cx, int cy);
  CSize SetViewportExt(int cx, int cy);
  CSize GetWindowExt() const { return state_.mapping.windowExt; }
  CSize GetViewportExt() const { return state_.mapping.viewportExt; }
  void DPtoLP(LPPOINT points, int count = 1) const;
  void DPtoLP(LPRECT rect) const;
  void DPtoLP(SIZE* size) const;
  void LPtoDP(LPPOINT points, int count = 1) const;
  void LPtoDP(LPRECT rect) const;
  void LPtoDP(SIZE* size) const;

  int GetDeviceCaps(int index) const { return caps_.Get(index); }
  // GETPHYSPAGESIZE and GETPRINTINGOFFSET fill a POINT on a printer context
  // and return 1; anything else returns 0.
  int Escape(int escape, int inputSize, LPCSTR input, LPVOID output);

  // Saves the whole drawing state; returns its level (1 for the first).
  int SaveDC();
  // Back to the state of that level (a negative level counts back from the
  // latest), dropping the later ones; FALSE for a level that is not saved.
  BOOL RestoreDC(int saved);

  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  // The bounds of the clipping region in logical units (the whole device
  // while nothing clips).
  int GetClipBox(LPRECT rect) const;

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  CPoint GetCurrentPosition() const { return state_.position; }
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
  BOOL Polygon(const POINT* points, int count);
  BOOL Polyline(const POINT* points, int count);
  void FillRect(LPCRECT rect, CBrush* brush);
  // Fills with the colour, which also becomes the background colour.
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  // A one-pixel border in the brush.
  void FrameRect(LPCRECT rect, CBrush* brush);
  // A one-pixel border: top and left in one colour, right and bottom in the other.
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  // Raised, sunken, etched or bump borders (BDR_*/EDGE_*) on the sides BF_* names.
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT sides);
  void InvertRect(LPCRECT rect);
  void DrawFocusRect(LPCRECT rect);

  BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
  BOOL TextOut(int x, int y, LPCSTR text, int count);
  // Returns the text's height in logical units (see LayoutText); with
  // DT_CALCRECT, draws nothing and sets the rectangle to the text's bounds.
  int DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
  }
  int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
  CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
  CSize GetTextExtent(LPCSTR text, int count) const;
  CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;

  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
  // Draws an image with its transparency at a logical point, one image pixel
  // a logical unit (image lists draw through this).
  BOOL DrawImage(int x, int y, const QImage& image);

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;

 protected:
  // Gives the context its surface and device; the derived contexts call it
  // from their constructors.
  void AttachSurface(std::unique_ptr<corvant::mfc::DrawingSurface> surface, const corvant::mfc::DeviceCaps& caps);
  corvant::mfc::DrawingSurface* Surface() const { return surface_.get(); }

 private:
  struct State {
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    corvant::mfc::DCMapping mapping;
    CPoint position;
    std::optional<QRegion> clip;  // device pixels
  };

  corvant::mfc::SurfaceState SurfaceStateNow() const;
  LOGFONT DeviceFont() const;
  RECT ToDevice(int left, int top, int right, int bottom) const;
  std::vector<POINT> ToDevice(const POINT* points, int count) const;
  QRect DeviceBounds() const;
  // Points the memory context's surface at the selected bitmap.
  void TargetBitmap(CBitmap* bitmap);
  int ClipType() const;
  void FillDeviceRect(const RECT& rect, const corvant::mfc::BrushSpec& brush);
  void DrawBorder(const CRect& rect, COLORREF topLeft, COLORREF bottomRight, UINT sides);

  std::unique_ptr<corvant::mfc::DrawingSurface> surface_;
  corvant::mfc::DeviceCaps caps_;
  State state_;
  std::vector<State> saved_;
  bool memory_ = false;
  std::unique_ptr<CBitmap> defaultBitmap_;  // the 1 x 1 bitmap a memory context starts with
};

// The extent of a text in the context's font, as GetTextExtent.
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, SIZE* size);
