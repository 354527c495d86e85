/*
 * Copies a marker's points from the polygon its owner's chart compiles for the name; without a
 * name, owner, chart or polygon the points stay as they were.
 */
#include "core/chart/TraceSymbol.h"

#include "core/chart/TevraTraceProperty.h"
#include "platform/chart/SRGraph.h"

STraceSymbol::STraceSymbol(const CString& name, CTevraTraceProperty* owner) : m_pOwner(owner) {
  if (!name.IsEmpty()) Load(name);
}

void STraceSymbol::Load(const CString& name) {
  if (name.IsEmpty() || !m_pOwner || !m_pOwner->GetChart()) return;
  const SRGCompiledPolygon* polygon = m_pOwner->GetChart()->GetCompiledPolygon(name, "WIGETS");
  if (!polygon) return;
  m_points = polygon->GetPoints();
}
