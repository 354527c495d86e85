/*
 * Looks a trace's colour and marker name up by index modulo the table sizes, and keeps one marker
 * object per upper-cased name in a map this object owns, so the same name always yields the same
 * pointer.
 */
#include "core/chart/TevraTraceProperty.h"

#include <array>

namespace {

constexpr std::array<COLORREF, CTevraTraceProperty::kColorCount> kPalette = {
    RGB(128, 128, 128), RGB(128, 0, 0),     RGB(128, 128, 0),   RGB(0, 128, 128),   RGB(128, 0, 128),
    RGB(255, 0, 0),     RGB(0, 205, 0),     RGB(0, 205, 205),   RGB(0, 0, 205),     RGB(255, 0, 255),
    RGB(255, 128, 0),   RGB(0, 0, 128),     RGB(255, 92, 92),   RGB(190, 190, 0),   RGB(128, 64, 0),
    RGB(64, 128, 128),  RGB(255, 128, 192), RGB(255, 128, 128), RGB(192, 158, 205)};

constexpr COLORREF kNoTraceColor = RGB(255, 255, 255);

const std::array<CString, CTevraTraceProperty::kSymbolCount>& SymbolNames() {
  static const std::array<CString, CTevraTraceProperty::kSymbolCount> names = {
      "VTUPTRI", "VTSQUARE", "VTDIAMOND", "VTDOWNTRI", "VTOCTAGON", "VTPLUS"};
  return names;
}

}  // namespace

const COLORREF& CTevraTraceProperty::GetColor(int index) {
  // Index 20 and index 1 share a colour, as 20 mod 19 is 1.
  return index < 0 ? kNoTraceColor : kPalette[static_cast<std::size_t>(index % kColorCount)];
}

const CString& CTevraTraceProperty::GetSymbolName(int index) {
  // Static, so the reference returned for a negative index stays valid.
  static const CString noSymbol;
  return index < 0 ? noSymbol : SymbolNames()[static_cast<std::size_t>(index % kSymbolCount)];
}

STraceSymbol* CTevraTraceProperty::GetSymbol(int index) {
  if (index < 0) return nullptr;
  CString name = GetSymbolName(index);
  name.MakeUpper();
  return AddSymbol(name);
}

STraceSymbol* CTevraTraceProperty::AddSymbol(const CString& name) {
  if (name.IsEmpty()) return nullptr;
  // The lookup inserts an empty slot for a new name; it is filled once and kept.
  std::unique_ptr<STraceSymbol>& symbol = m_symbols[name];
  if (!symbol) symbol = std::make_unique<STraceSymbol>(name, this);
  return symbol.get();
}
