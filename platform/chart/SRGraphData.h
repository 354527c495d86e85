#pragma once
// The chart's data: groups of items, each item at an index of its group. An
// item holds a value or is empty (never set, or emptied); it can be hidden
// (kept, but neither drawn, nor hit, nor counted for the scales), carry a
// label text and a style of its own in place of its group's. A group has a
// header text and the style its items share.

#include <optional>
#include <vector>

#include "platform/chart/SRGraphStyle.h"
#include "platform/mfc/String.h"

class SRGraphData {
 public:
  bool IsNull() const { return m_bNull; }
  void SetNull() { m_bNull = true, m_dValue = 0.0; }
  double GetValue() const { return m_dValue; }
  void SetValue(double value) { m_dValue = value, m_bNull = false; }

  bool IsHidden() const { return m_bHidden; }
  void SetHidden(bool hidden) { m_bHidden = hidden; }
  // An empty item or a hidden one takes no part in drawing.
  bool IsShown() const { return !m_bNull && !m_bHidden; }

  const CString& GetAnnotation() const { return m_strAnnotation; }
  void SetAnnotation(const CString& text) { m_strAnnotation = text; }

  // The item's own style, null while it uses its group's.
  const SRGraphStyle* GetOwnStyle() const { return m_style ? &*m_style : nullptr; }
  void SetStyle(const SRGraphStyle& style) { m_style = style; }

 private:
  double m_dValue = 0.0;
  bool m_bNull = true;
  bool m_bHidden = false;
  CString m_strAnnotation;
  std::optional<SRGraphStyle> m_style;
};

class SRGraphDataList {
 public:
  const CString& GetHeader() const { return m_strHeader; }
  void SetHeader(const CString& header) { m_strHeader = header; }
  SRGraphStyle& GetStyle() { return m_style; }
  const SRGraphStyle& GetStyle() const { return m_style; }

  // One past the highest index that holds an item (empty ones included).
  int GetCount() const { return static_cast<int>(m_items.size()); }
  const SRGraphData* GetAt(int index) const;
  // The item at the index (0 or more; the chart checks), made empty with the
  // ones below it when missing.
  SRGraphData& GetSafeAt(int index);

 private:
  CString m_strHeader;
  SRGraphStyle m_style;
  std::vector<SRGraphData> m_items;
};
