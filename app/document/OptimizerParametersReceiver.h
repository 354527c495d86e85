#pragma once
// What the other parts of the program ask of the optimizer window's
// parameters grid: the sensitivity window's Send to Optimizer and the
// automation object's request to add optimizer parameters hand it design
// parameters. The optimizer window's parameters view implements it; it is
// found among the document's views, as the windows come and go.
//
//   if (auto* receiver = CQXOptimizerParametersReceiver::Find(document, true))
//     receiver->AddParameters(parameters);

#include <vector>

#include "model/QXOptimizerParams.h"

class CDocument;

class CQXOptimizerParametersReceiver {
 public:
  virtual ~CQXOptimizerParametersReceiver() = default;

  // The first view of the document that implements it; null without one (or
  // without a document). With bReport a missing receiver is said in the
  // output window: the optimizer window is not there.
  static CQXOptimizerParametersReceiver* Find(CDocument* pDocument, bool bReport);

  // For each record, overwrites the row of the same component and parameter
  // name (compared without case), or appends a row.
  virtual void AddParameters(const std::vector<CQXOptimizerParams>& parameters) = 0;
  // The text holds component and parameter names in turn, separated by "|";
  // each pair is looked up in the design's property map (an empty parameter
  // name takes every parameter of the component) and added as AddParameters
  // does; names the map lacks are reported.
  virtual void AddParametersFromList(const char* text) = 0;
};
