#pragma once
// What the manager asks of the sensitivity analysis's specifications view
// when a run reports specifications it could not use: the view marks their
// rows. The view that implements it is found among the document's views.

#include <vector>

#include "model/QXSensitivitySpecs.h"

class CQXInvalidSpecificationsView {
 public:
  virtual ~CQXInvalidSpecificationsView() = default;
  // The specifications, with their profile, measurement, notes and severity.
  virtual void MarkInvalidSpecifications(const std::vector<CQXSensitivitySpecs>& specifications) = 0;
};
