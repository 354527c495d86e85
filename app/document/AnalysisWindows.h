#pragma once
// The classes of the five analysis windows. Each analysis registers, at
// start-up, the view class by which the document finds its window and the
// frame class the window must be of; the document then finds, makes, shows
// and closes the windows through them. An analysis that registered nothing
// has no window: finding it gives none and showing it fails.

#include "core/document/AnalysisType.h"

struct CRuntimeClass;

struct AnalysisWindowClasses {
  CRuntimeClass* viewClass = nullptr;
  CRuntimeClass* frameClass = nullptr;
};

// Registers (or, with nulls, forgets) the classes of the analysis's window.
void RegisterAnalysisWindow(AnalysisType type, CRuntimeClass* viewClass, CRuntimeClass* frameClass);
// The classes of analysis 1 to 5; nulls for any other, or when none were registered.
AnalysisWindowClasses GetAnalysisWindowClasses(AnalysisType type);
