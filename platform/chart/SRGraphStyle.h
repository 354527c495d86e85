#pragma once
// How a group or a single data item is drawn: its style bits, the line (or a
// bar's outline) colour and width, a bar's interior colour, and its marker.
//
// Style bits: SRG_DRAW_LINE joins the items of a line with the line colour,
// SRG_DRAW_OUTLINE frames a bar in it, SRG_DRAW_FILL fills a bar with the
// interior colour. Other bits are kept and mean nothing to the drawing.
//
// Markers: marker style SRG_MARKER_POLYGON draws the marker polygon of the
// marker name (a "WIGETS" resource) at each item, filled with the marker
// colour and outlined in black; its coordinates are scaled by the marker
// width and height (1 draws them as the resource holds them).
// SRG_MARKER_NONE draws no marker.

#include "platform/mfc/String.h"
#include "platform/win32/WinGdi.h"

inline constexpr DWORD SRG_DRAW_LINE = 0x004;
inline constexpr DWORD SRG_DRAW_OUTLINE = 0x020;
inline constexpr DWORD SRG_DRAW_FILL = 0x100;

inline constexpr int SRG_MARKER_NONE = 0;
inline constexpr int SRG_MARKER_POLYGON = 2;

class SRGraphStyle {
 public:
  DWORD GetStyleBits() const { return m_dwStyle; }
  void SetStyleBits(DWORD bits) { m_dwStyle = bits; }

  COLORREF GetLineColor() const { return m_lineColor; }
  void SetLineColor(COLORREF color) { m_lineColor = color; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int width) { m_nLineWidth = width; }
  COLORREF GetInteriorColor() const { return m_interiorColor; }
  void SetInteriorColor(COLORREF color) { m_interiorColor = color; }

  int GetMarkerStyle() const { return m_nMarkerStyle; }
  void SetMarkerStyle(int style) { m_nMarkerStyle = style; }
  const CString& GetMarkerName() const { return m_strMarkerName; }
  void SetMarkerName(const CString& name) { m_strMarkerName = name; }
  COLORREF GetMarkerColor() const { return m_markerColor; }
  void SetMarkerColor(COLORREF color) { m_markerColor = color; }
  double GetMarkerWidth() const { return m_dMarkerWidth; }
  void SetMarkerWidth(double scale) { m_dMarkerWidth = scale; }
  double GetMarkerHeight() const { return m_dMarkerHeight; }
  void SetMarkerHeight(double scale) { m_dMarkerHeight = scale; }

 private:
  DWORD m_dwStyle = SRG_DRAW_LINE | SRG_DRAW_OUTLINE | SRG_DRAW_FILL;
  COLORREF m_lineColor = RGB(0, 0, 0);
  int m_nLineWidth = 1;
  COLORREF m_interiorColor = RGB(192, 192, 192);
  int m_nMarkerStyle = SRG_MARKER_NONE;
  CString m_strMarkerName;
  COLORREF m_markerColor = RGB(0, 0, 0);
  double m_dMarkerWidth = 1.0;
  double m_dMarkerHeight = 1.0;
};
