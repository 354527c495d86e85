#pragma once
// How traces are told apart: by a colour and a marker, both chosen from the
// trace's index (handed out per trace name by the chart view). The colour is
// entry index mod 19 of a fixed palette, the marker entry index mod 6 of a
// fixed list of marker names, so a (colour, marker) pair repeats only after
// 114 traces. A negative index (no trace) is white, with no marker.
//
// One object per chart view: it compiles each marker's polygon through the
// view's chart at most once and keeps the markers until it is destroyed.

#include <map>
#include <memory>

#include "core/chart/TraceSymbol.h"
#include "platform/win32/WinDef.h"

class SRGraph;

class CTevraTraceProperty {
 public:
  using CMapStringToCPointPtr = std::map<CString, std::unique_ptr<STraceSymbol>>;

  inline static constexpr int kColorCount = 19;
  inline static constexpr int kSymbolCount = 6;

  explicit CTevraTraceProperty(SRGraph* chart) : m_pChart(chart) {}
  virtual ~CTevraTraceProperty() = default;
  CTevraTraceProperty(const CTevraTraceProperty&) = delete;
  CTevraTraceProperty& operator=(const CTevraTraceProperty&) = delete;

  static const COLORREF& GetColor(int index);
  // VTUPTRI, VTSQUARE, VTDIAMOND, VTDOWNTRI, VTOCTAGON, VTPLUS; empty for a
  // negative index.
  static const CString& GetSymbolName(int index);
  // The marker of the index's name, made on first use and the same object
  // afterwards; null for a negative index.
  STraceSymbol* GetSymbol(int index);
  // A marker for the name, kept under it; the one already kept when there is
  // one. Null for an empty name.
  STraceSymbol* AddSymbol(const CString& name);

  SRGraph* GetChart() const { return m_pChart; }

 private:
  SRGraph* m_pChart;
  CMapStringToCPointPtr m_symbols;
};
