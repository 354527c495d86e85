/*
 * The device context implementation. It keeps a State record of the selected objects, colours,
 * modes, mapping, clip region and current position. Each primitive's logical coordinates are
 * converted to device pixels through that mapping and passed, with a SurfaceState snapshot, to the
 * surface. SaveDC pushes copies of State, and RestoreDC returns to a level and drops the later
 * ones. A memory context owns a 1 x 1 starting bitmap and points its surface at whichever bitmap
 * is selected, including after a restore. Text sizes are converted to device pixels for measuring
 * and back to logical units for reporting.
 */
#include "platform/mfc/DC.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/mfc/PainterSurface.h"
#include "platform/mfc/QtRect.h"
#include "platform/mfc/TextLayout.h"
#include "platform/mfc/TextMetrics.h"

using corvant::mfc::BrushSpec;
using corvant::mfc::ToQRect;
using corvant::mfc::SurfaceState;
using corvant::mfc::TextMetrics;

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// A negative count means a zero-terminated string; a null text gives an empty view.
std::string_view TextOf(LPCSTR text, int count) {
  if (!text) return {};
  return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count));
}

}  // namespace

CDC::CDC() : caps_(corvant::mfc::ScreenCaps()) {
  // The handle is the object's own address, which FromHandle casts back.
  m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
  state_.pen = static_cast<CPen*>(GetStockGdiObject(BLACK_PEN));
  state_.brush = static_cast<CBrush*>(GetStockGdiObject(WHITE_BRUSH));
  state_.font = static_cast<CFont*>(GetStockGdiObject(SYSTEM_FONT));
}

CDC::~CDC() = default;

void CDC::AttachSurface(std::unique_ptr<corvant::mfc::DrawingSurface> surface, const corvant::mfc::DeviceCaps& caps) {
  surface_ = std::move(surface);
  caps_ = caps;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  // The capabilities come from the given context, or from the screen when it is null.
  caps_ = dc ? dc->caps_ : corvant::mfc::ScreenCaps();
  memory_ = true;
  // The 1 x 1 bitmap is owned here so that it outlives its selection. It gives the memory context
  // something to draw into before the caller selects a bitmap.
  defaultBitmap_ = std::make_unique<CBitmap>();
  defaultBitmap_->CreateCompatibleBitmap(this, 1, 1);
  state_.bitmap = defaultBitmap_.get();
  TargetBitmap(state_.bitmap);
  return TRUE;
}

BOOL CDC::DeleteDC() {
  // FALSE when there is neither a surface nor a memory context to end. The saved states are
  // cleared too, so a later RestoreDC fails.
  if (!surface_ && !memory_) return FALSE;
  surface_.reset();
  memory_ = false;
  state_.bitmap = nullptr;
  saved_.clear();
  return TRUE;
}

void CDC::TargetBitmap(CBitmap* bitmap) {
  // The painter on the previous bitmap ends before the next one begins.
  surface_.reset();
  // A null bitmap, or one without an image, leaves no surface, and drawing is then silently
  // dropped.
  if (bitmap && !bitmap->Image().isNull())
    surface_ = std::make_unique<corvant::mfc::PainterSurface>(bitmap->SharedImage());
}

CPen* CDC::SelectObject(CPen* pen) {
  // Only objects with a handle can be selected. The previous object is returned so the caller can
  // select it back; the same holds for the brush and the font.
  if (!pen || !pen->GetSafeHandle()) return nullptr;
  CPen* previous = state_.pen;
  state_.pen = pen;
  return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (!brush || !brush->GetSafeHandle()) return nullptr;
  CBrush* previous = state_.brush;
  state_.brush = brush;
  return previous;
}

CFont* CDC::SelectObject(CFont* font) {
  if (!font || !font->GetSafeHandle()) return nullptr;
  CFont* previous = state_.font;
  state_.font = font;
  return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // A bitmap can only go into a memory context, and the surface moves to it at once.
  if (!memory_ || !bitmap || !bitmap->GetSafeHandle()) return nullptr;
  CBitmap* previous = state_.bitmap;
  state_.bitmap = bitmap;
  TargetBitmap(bitmap);
  return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  // Dispatches by the object's dynamic type. Any other type selects nothing and returns null.
  if (auto* pen = dynamic_cast<CPen*>(object)) return SelectObject(pen);
  if (auto* brush = dynamic_cast<CBrush*>(object)) return SelectObject(brush);
  if (auto* font = dynamic_cast<CFont*>(object)) return SelectObject(font);
  if (auto* bitmap = dynamic_cast<CBitmap*>(object)) return SelectObject(bitmap);
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockGdiObject(index)); }

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(state_.textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(state_.bkColor, color); }

int CDC::SetBkMode(int mode) {
  // An unknown mode returns 0 and leaves the state as it was.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(state_.bkMode, mode);
}

int CDC::SetROP2(int mode) {
  // A mode outside R2_BLACK to R2_WHITE returns 0 and changes nothing.
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(state_.rop2, mode);
}

int CDC::SetMapMode(int mode) { return state_.mapping.SetMode(mode, caps_); }

CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(state_.mapping.windowOrg, POINT{x, y}); }
CPoint CDC::SetViewportOrg(int x, int y) { return std::exchange(state_.mapping.viewportOrg, POINT{x, y}); }

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  // The offset is added to the current origin: an origin of (10, 20) offset by (5, -5) becomes
  // (15, 15), and (10, 20) is returned.
  const POINT origin = state_.mapping.windowOrg;
  return SetWindowOrg(origin.x + dx, origin.y + dy);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  const POINT origin = state_.mapping.viewportOrg;
  return SetViewportOrg(origin.x + dx, origin.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE previous;
  // The previous extent is only filled when the mapping accepts the change; otherwise the result
  // is 0 x 0.
  return state_.mapping.SetWindowExt(SIZE{cx, cy}, &previous) ? CSize(previous) : CSize();
}

CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE previous;
  return state_.mapping.SetViewportExt(SIZE{cx, cy}, &previous) ? CSize(previous) : CSize();
}

void CDC::DPtoLP(LPPOINT points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = state_.mapping.ToLogical(points[i]);
}

void CDC::DPtoLP(LPRECT rect) const {
  // Only two corners are converted, so a mapping that flips an axis can leave top below bottom.
  POINT corners[2] = {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}};
  DPtoLP(corners, 2);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
void CDC::DPtoLP(SIZE* size) const { *size = state_.mapping.ToLogical(*size); }

void CDC::LPtoDP(LPPOINT points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = state_.mapping.ToDevice(points[i]);
}

void CDC::LPtoDP(LPRECT rect) const {
  POINT corners[2] = {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}};
  LPtoDP(corners, 2);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
void CDC::LPtoDP(SIZE* size) const { *size = state_.mapping.ToDevice(*size); }

int CDC::Escape(int escape, int, LPCSTR, LPVOID output) {
  // Only a printer context with an output buffer answers, and the buffer is treated as a POINT.
  if (!m_bPrinting || !output) return 0;
  auto* point = static_cast<POINT*>(output);
  if (escape == GETPHYSPAGESIZE) {
    *point = POINT{caps_.physicalWidth, caps_.physicalHeight};
    return 1;
  }
  if (escape == GETPRINTINGOFFSET) {
    *point = POINT{caps_.physicalOffsetX, caps_.physicalOffsetY};
    return 1;
  }
  return 0;
}

int CDC::SaveDC() {
  saved_.push_back(state_);
  // The level is the stack size after the push, so the first save is level 1.
  return static_cast<int>(saved_.size());
}

BOOL CDC::RestoreDC(int saved) {
  // A negative level counts back from the latest. With 3 states saved, -1 is level 3 and -3 is
  // level 1, while -4 becomes 0 and is rejected.
  const int level = saved < 0 ? static_cast<int>(saved_.size()) + 1 + saved : saved;
  if (level < 1 || level > static_cast<int>(saved_.size())) return FALSE;
  // The bitmap in use before the restore is kept so the surface is only retargeted when the
  // restored state selects a different one.
  CBitmap* bitmap = state_.bitmap;
  state_ = saved_[static_cast<std::size_t>(level - 1)];
  saved_.resize(static_cast<std::size_t>(level - 1));
  if (memory_ && state_.bitmap != bitmap) TargetBitmap(state_.bitmap);
  return TRUE;
}

QRect CDC::DeviceBounds() const {
  const QImage* pixels = surface_ ? surface_->Pixels() : nullptr;
  // The bounds of the surface's image when it has pixels; otherwise the device resolution from the
  // capabilities.
  if (pixels) return pixels->rect();
  return QRect(0, 0, caps_.horzRes, caps_.vertRes);
}

int CDC::ClipType() const {
  // No clip region means the whole device, which counts as simple.
  if (!state_.clip) return SIMPLEREGION;
  if (state_.clip->isEmpty()) return NULLREGION;
  return state_.clip->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  const QRegion area(ToQRect(ToDevice(left, top, right, bottom)));
  // The clip is kept in device pixels, and the first intersection starts from the rectangle
  // itself.
  state_.clip = state_.clip ? (*state_.clip & area) : area;
  return ClipType();
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  const QRegion area(ToQRect(ToDevice(left, top, right, bottom)));
  // With no clip yet, excluding starts from the whole device bounds.
  state_.clip = (state_.clip ? *state_.clip : QRegion(DeviceBounds())) - area;
  return ClipType();
}

int CDC::GetClipBox(LPRECT rect) const {
  const QRect box = state_.clip ? state_.clip->boundingRect() : DeviceBounds();
  *rect = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  DPtoLP(rect);
  return ClipType();
}

LOGFONT CDC::DeviceFont() const {
  LOGFONT font = state_.font->LogFont();
  // A height of 0 is left alone. Any other height is converted to device pixels, keeping its sign
  // and never falling below 1 pixel, so a height that maps to 0 pixels becomes 1 or -1.
  if (font.lfHeight != 0) {
    const SIZE device = state_.mapping.ToDevice(SIZE{0, font.lfHeight});
    const int pixels = std::max(1, std::abs(static_cast<int>(device.cy)));
    font.lfHeight = font.lfHeight < 0 ? -pixels : pixels;
  }
  return font;
}

SurfaceState CDC::SurfaceStateNow() const {
  SurfaceState state;
  state.pen = state_.pen->Spec();
  // Pens 1 unit wide or less keep their width whatever the mapping. Wider pens are scaled by the
  // mapping's horizontal direction, taken as a positive value.
  if (state.pen.width > 1)
    state.pen.width = std::abs(static_cast<int>(state_.mapping.ToDevice(SIZE{state.pen.width, 0}).cx));
  state.brush = state_.brush->Spec();
  state.font = DeviceFont();
  state.textColor = state_.textColor;
  state.bkColor = state_.bkColor;
  state.bkMode = state_.bkMode;
  state.rop2 = state_.rop2;
  state.clip = state_.clip;
  return state;
}

RECT CDC::ToDevice(int left, int top, int right, int bottom) const {
  return state_.mapping.ToDevice(RECT{left, top, right, bottom});
}

std::vector<POINT> CDC::ToDevice(const POINT* points, int count) const {
  std::vector<POINT> device;
  // Null points or a count of 0 or less give an empty list.
  if (!points || count <= 0) return device;
  device.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) device.push_back(state_.mapping.ToDevice(points[i]));
  return device;
}

CPoint CDC::MoveTo(int x, int y) { return std::exchange(state_.position, CPoint(x, y)); }

BOOL CDC::LineTo(int x, int y) {
  const POINT line[2] = {state_.position, POINT{x, y}};
  // The position moves even without a surface, so later LineTo calls continue from here.
  state_.position = CPoint(x, y);
  if (surface_) surface_->Polyline(ToDevice(line, 2), SurfaceStateNow());
  return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (surface_) surface_->Rectangle(ToDevice(left, top, right, bottom), SurfaceStateNow());
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  if (surface_) surface_->Ellipse(ToDevice(left, top, right, bottom), SurfaceStateNow());
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  // Fewer than two points fails whether or not there is a surface.
  if (!points || count < 2) return FALSE;
  if (surface_) surface_->Polygon(ToDevice(points, count), SurfaceStateNow());
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  if (surface_) surface_->Polyline(ToDevice(points, count), SurfaceStateNow());
  return TRUE;
}

void CDC::FillDeviceRect(const RECT& rect, const BrushSpec& brush) {
  if (surface_) surface_->FillRect(rect, brush, SurfaceStateNow());
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (!rect || !brush || !brush->GetSafeHandle()) return;
  FillDeviceRect(ToDevice(rect->left, rect->top, rect->right, rect->bottom), brush->Spec());
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  if (!rect) return;
  // The background colour changes as a side effect and is not restored.
  SetBkColor(color);
  FillDeviceRect(ToDevice(rect->left, rect->top, rect->right, rect->bottom), BrushSpec{BS_SOLID, color});
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const CRect rect(x, y, x + cx, y + cy);
  FillSolidRect(&rect, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (!rect || !brush || !brush->GetSafeHandle()) return;
  const CRect r(*rect);
  const BrushSpec spec = brush->Spec();
  // Four one-unit strips in logical units (top, bottom, left, right) that overlap at the corners.
  FillDeviceRect(ToDevice(r.left, r.top, r.right, r.top + 1), spec);
  FillDeviceRect(ToDevice(r.left, r.bottom - 1, r.right, r.bottom), spec);
  FillDeviceRect(ToDevice(r.left, r.top, r.left + 1, r.bottom), spec);
  FillDeviceRect(ToDevice(r.right - 1, r.top, r.right, r.bottom), spec);
}

void CDC::DrawBorder(const CRect& r, COLORREF topLeft, COLORREF bottomRight, UINT sides) {
  // The top and left stop one short so the right and bottom colour takes the corners. For a 10 x
  // 10 rectangle at (0, 0), the top covers x 0 to 8, and the right covers x 9 for every row.
  if (sides & BF_TOP) FillSolidRect(r.left, r.top, r.Width() - 1, 1, topLeft);
  if (sides & BF_LEFT) FillSolidRect(r.left, r.top, 1, r.Height() - 1, topLeft);
  if (sides & BF_RIGHT) FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
  if (sides & BF_BOTTOM) FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  if (rect) DrawBorder(CRect(*rect), topLeft, bottomRight, BF_RECT);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  DrawBorder(CRect(x, y, x + cx, y + cy), topLeft, bottomRight, BF_RECT);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT sides) {
  if (!rect) return FALSE;
  CRect r(*rect);
  // The outer line first, then the inner one a pixel further in.
  if (edge & BDR_RAISEDOUTER) {
    DrawBorder(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW), sides);
  } else if (edge & BDR_SUNKENOUTER) {
    DrawBorder(r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT), sides);
  }
  // The inner line moves in only when an outer bit was given; otherwise it lies on the rectangle's
  // edge.
  if (edge & BDR_OUTER) r.DeflateRect(1, 1);
  if (edge & BDR_RAISEDINNER) {
    DrawBorder(r, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW), sides);
  } else if (edge & BDR_SUNKENINNER) {
    DrawBorder(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT), sides);
  }
  return TRUE;
}

void CDC::InvertRect(LPCRECT rect) {
  if (rect && surface_)
    surface_->InvertRect(ToDevice(rect->left, rect->top, rect->right, rect->bottom), SurfaceStateNow());
}

void CDC::DrawFocusRect(LPCRECT rect) {
  if (rect && surface_)
    surface_->FocusRect(ToDevice(rect->left, rect->top, rect->right, rect->bottom), SurfaceStateNow());
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
  if (!text) return FALSE;
  if (surface_) surface_->Text(state_.mapping.ToDevice(POINT{x, y}), TextOf(text, count), nullptr, SurfaceStateNow());
  return TRUE;
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!text || !rect) return 0;
  const SurfaceState state = SurfaceStateNow();
  // Layout runs in device pixels with the device font's line height and widths, so what
  // DT_CALCRECT reports matches what is drawn.
  const RECT device = ToDevice(rect->left, rect->top, rect->right, rect->bottom);
  const int lineHeight = TextMetrics().Metrics(state.font).tmHeight;
  const auto width = [&state](std::string_view line) {
    return static_cast<int>(TextMetrics().Extent(state.font, line).cx);
  };
  const corvant::mfc::TextLayout layout =
      corvant::mfc::LayoutText(TextOf(text, count), device, format, width, lineHeight);
  if (format & DT_CALCRECT) {
    *rect = layout.bounds;
    DPtoLP(rect);
  } else if (surface_) {
    for (const corvant::mfc::TextLayoutLine& line : layout.lines) {
      // Each line is clipped to the device rectangle unless DT_NOCLIP is given.
      surface_->Text(line.origin, line.text, (format & DT_NOCLIP) ? nullptr : &device, state);
    }
  }
  // The height is converted to logical units and made positive, since a mapping can flip the y
  // axis.
  return std::abs(static_cast<int>(state_.mapping.ToLogical(SIZE{0, layout.result}).cy));
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const {
  // Measured in device pixels with the device font, then converted back; absolute values cover
  // flipped axes.
  const SIZE device = TextMetrics().Extent(DeviceFont(), TextOf(text, count));
  const SIZE logical = state_.mapping.ToLogical(device);
  return CSize(std::abs(static_cast<int>(logical.cx)), std::abs(static_cast<int>(logical.cy)));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
  if (!metrics) return FALSE;
  *metrics = TextMetrics().Metrics(DeviceFont());
  // Heights in logical units, as the drawing code works in them.
  const auto logical = [this](LONG pixels) {
    // Heights are scaled by the vertical mapping and widths by the horizontal one.
    return static_cast<LONG>(std::abs(static_cast<int>(state_.mapping.ToLogical(SIZE{0, pixels}).cy)));
  };
  const auto logicalWidth = [this](LONG pixels) {
    return static_cast<LONG>(std::abs(static_cast<int>(state_.mapping.ToLogical(SIZE{pixels, 0}).cx)));
  };
  metrics->tmHeight = logical(metrics->tmHeight);
  metrics->tmAscent = logical(metrics->tmAscent);
  metrics->tmDescent = logical(metrics->tmDescent);
  metrics->tmInternalLeading = logical(metrics->tmInternalLeading);
  metrics->tmExternalLeading = logical(metrics->tmExternalLeading);
  metrics->tmAveCharWidth = logicalWidth(metrics->tmAveCharWidth);
  metrics->tmMaxCharWidth = logicalWidth(metrics->tmMaxCharWidth);
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) {
  // The source must have pixels. Its point is converted through the source's own mapping, while
  // the destination uses this context's mapping. The call returns TRUE even when this context has
  // no surface.
  const QImage* pixels = source && source->surface_ ? source->surface_->Pixels() : nullptr;
  if (!pixels) return FALSE;
  const POINT from = source->state_.mapping.ToDevice(POINT{sourceX, sourceY});
  if (surface_) surface_->Blit(ToDevice(x, y, x + width, y + height), *pixels, from, rop, SurfaceStateNow());
  return TRUE;
}

BOOL CDC::DrawImage(int x, int y, const QImage& image) {
  if (image.isNull()) return FALSE;
  // The image's pixels are logical units: on paper it keeps its size on
  // the screen rather than shrinking to the printer's dots.
  const RECT logical{x, y, x + image.width(), y + image.height()};
  CRect target(state_.mapping.ToDevice(logical));
  // Normalizing keeps the target positive in size when the mapping flips an axis.
  target.NormalizeRect();
  if (surface_) surface_->DrawImage(target, image, SurfaceStateNow());
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, SIZE* size) {
  // The handle is cast back to its context, so a null handle gives a null context and FALSE.
  CDC* context = CDC::FromHandle(dc);
  if (!context || !text || !size) return FALSE;
  *size = context->GetTextExtent(text, count);
  return TRUE;
}
