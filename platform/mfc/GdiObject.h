#pragma once
// Drawing objects: the base of pens, brushes, fonts and bitmaps, and the pen
// and brush. An object's handle is its own address, so a handle that the
// program passes around (GetStockObject, FromHandle, the HBRUSH a colour
// handler returns) leads back to the object; objects are therefore neither
// copied nor moved. Stock objects live as long as the program and cannot be
// deleted.

#include "platform/mfc/Object.h"
#include "platform/win32/WinGdi.h"

namespace corvant::mfc {

struct PenSpec {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = RGB(0, 0, 0);
  bool operator==(const PenSpec&) const = default;
};

struct BrushSpec {
  int style = BS_SOLID;
  COLORREF color = RGB(255, 255, 255);
  bool operator==(const BrushSpec&) const = default;
};

}  // namespace corvant::mfc

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)

 public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  ~CGdiObject() override = default;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT
  // Forgets what the object was made as; FALSE for an object never made and
  // for a stock object.
  BOOL DeleteObject();
  // The object behind a handle, null for a null handle.
  static CGdiObject* FromHandle(HGDIOBJ handle) { return static_cast<CGdiObject*>(handle); }

  HGDIOBJ m_hObject = nullptr;

 protected:
  // Marks the object made: its handle becomes valid. FALSE for a stock object,
  // which keeps what it was made as.
  BOOL MarkCreated();
  // Makes the object a stock object.
  void MarkStock();
  virtual void ResetDescription() {}

 private:
  bool stock_ = false;
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
  static CPen* FromHandle(HPEN handle) { return static_cast<CPen*>(CGdiObject::FromHandle(handle)); }
  const corvant::mfc::PenSpec& Spec() const { return spec_; }

 private:
  void ResetDescription() override { spec_ = {}; }
  corvant::mfc::PenSpec spec_;
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  // Solid and hollow (BS_NULL) brushes; FALSE for other styles.
  BOOL CreateBrushIndirect(const LOGBRUSH* brush);
  BOOL CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
  static CBrush* FromHandle(HBRUSH handle) { return static_cast<CBrush*>(CGdiObject::FromHandle(handle)); }
  const corvant::mfc::BrushSpec& Spec() const { return spec_; }

 private:
  void ResetDescription() override { spec_ = {}; }
  corvant::mfc::BrushSpec spec_;
};

// The stock object of that index (WHITE_BRUSH ... DEFAULT_GUI_FONT), null for
// an index that names none.
CGdiObject* GetStockGdiObject(int index);
HGDIOBJ GetStockObject(int index);
