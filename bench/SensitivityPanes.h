#pragma once
// The sensitivity window's two panes on a document, without windows: what
// the benchmarks fill and refresh.

#include "app/document/CorvantDoc.h"
#include "sensitivity/SensitivityParametersView.h"
#include "sensitivity/SensitivitySpecificationsView.h"

namespace corvant::bench {

struct SensitivityPanes {
  explicit SensitivityPanes(CCorvantDoc& document) : document(document) {
    document.AddView(specifications);
    document.AddView(parameters);
  }
  ~SensitivityPanes() {
    document.RemoveView(parameters);
    document.RemoveView(specifications);
    delete parameters;
    delete specifications;
  }
  SensitivityPanes(const SensitivityPanes&) = delete;
  SensitivityPanes& operator=(const SensitivityPanes&) = delete;

  CCorvantDoc& document;
  CSensitivitySpecificationsView* specifications = new CSensitivitySpecificationsView;
  CSensitivityParametersView* parameters = new CSensitivityParametersView;
};

}  // namespace corvant::bench
