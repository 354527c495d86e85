/*
 * Pens, brushes and the stock objects behind GetStockObject. Creating an object sets its handle to
 * its own address through MarkCreated and records its description (spec_); DeleteObject clears
 * both. Stock objects are made once and marked stock after creation, and then refuse both deletion
 * and re-creation.
 */
#include "platform/mfc/GdiObject.h"

#include <memory>

#include "platform/mfc/Font.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

BOOL CGdiObject::DeleteObject() {
  // A stock object keeps its handle and description; an object never made, or already deleted, has
  // nothing to forget.
  if (stock_ || !m_hObject) return FALSE;
  ResetDescription();
  m_hObject = nullptr;
  return TRUE;
}

BOOL CGdiObject::MarkCreated() {
  // There is no check of m_hObject: creating an object that is already made succeeds, and its
  // Create then replaces the description.
  if (stock_) return FALSE;
  m_hObject = static_cast<CGdiObject*>(this);
  return TRUE;
}

void CGdiObject::MarkStock() { stock_ = true; }

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  if (!MarkCreated()) return FALSE;
  // Only the bits of PS_STYLE_MASK are kept as the style; width and colour are stored as given.
  spec_ = {style & PS_STYLE_MASK, width, color};
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  return CreateBrushIndirect(&brush);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
  // The style is checked before MarkCreated, so a null or rejected brush leaves the object as it
  // was.
  if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL) || !MarkCreated()) return FALSE;
  spec_ = {static_cast<int>(brush->lbStyle), brush->lbColor};
  return TRUE;
}

namespace {

class StockBrush : public CBrush {
 public:
  explicit StockBrush(COLORREF color, UINT style = BS_SOLID) {
    LOGBRUSH brush{style, color, 0};
    // Creation has to come before MarkStock, because once the object is stock MarkCreated refuses.
    CreateBrushIndirect(&brush);
    MarkStock();
  }
};

class StockPen : public CPen {
 public:
  StockPen(int style, COLORREF color) {
    CreatePen(style, 1, color);
    MarkStock();
  }
};

class StockFont : public CFont {
 public:
  StockFont(int height, int weight, BYTE pitchAndFamily) {
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    CreateFontIndirect(&font);
    MarkStock();
  }
};

}  // namespace

CGdiObject* GetStockGdiObject(int index) {
  // Made on first use and kept until exit, like the system's own.
  static const std::unique_ptr<CGdiObject> objects[] = {
      std::make_unique<StockBrush>(RGB(255, 255, 255)),          // WHITE_BRUSH
      std::make_unique<StockBrush>(RGB(192, 192, 192)),          // LTGRAY_BRUSH
      std::make_unique<StockBrush>(RGB(128, 128, 128)),          // GRAY_BRUSH
      std::make_unique<StockBrush>(RGB(64, 64, 64)),             // DKGRAY_BRUSH
      std::make_unique<StockBrush>(RGB(0, 0, 0)),                // BLACK_BRUSH
      std::make_unique<StockBrush>(RGB(0, 0, 0), BS_NULL),       // NULL_BRUSH
      std::make_unique<StockPen>(PS_SOLID, RGB(255, 255, 255)),  // WHITE_PEN
      std::make_unique<StockPen>(PS_SOLID, RGB(0, 0, 0)),        // BLACK_PEN
      std::make_unique<StockPen>(PS_NULL, RGB(0, 0, 0)),         // NULL_PEN
      nullptr,
      std::make_unique<StockFont>(12, FW_NORMAL, FIXED_PITCH | FF_MODERN),     // OEM_FIXED_FONT
      std::make_unique<StockFont>(12, FW_NORMAL, FIXED_PITCH | FF_MODERN),     // ANSI_FIXED_FONT
      std::make_unique<StockFont>(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS),  // ANSI_VAR_FONT
      std::make_unique<StockFont>(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS),     // SYSTEM_FONT
      std::make_unique<StockFont>(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS),     // DEVICE_DEFAULT_FONT
      nullptr,
      std::make_unique<StockFont>(16, FW_NORMAL, FIXED_PITCH | FF_MODERN),     // SYSTEM_FIXED_FONT
      std::make_unique<StockFont>(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS),  // DEFAULT_GUI_FONT
  };
  // An index out of range gives null, and so do the null entries in the table; every other index
  // gives the same object on every call.
  if (index < 0 || index >= static_cast<int>(std::size(objects))) return nullptr;
  return objects[index].get();
}

HGDIOBJ GetStockObject(int index) {
  CGdiObject* object = GetStockGdiObject(index);
  // A null object gives a null handle rather than being dereferenced.
  return object ? object->m_hObject : nullptr;
}
