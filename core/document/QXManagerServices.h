#pragma once
// What the framework's grid and chart views ask of the analysis manager of
// the open profile. The application core's manager implements it; the views
// reach it through their document (CQXDocumentServices::GetManager), so the
// framework needs nothing of the layers above it.

#include <utility>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/mfc/StringCollections.h"

class CQXManagerServices {
 public:
  virtual ~CQXManagerServices() = default;

  // TRUE when the current analysis is neither running nor paused.
  virtual bool IsIdle() = 0;
  // Looks a component name up in the design-alias service of the open
  // design; on success fills alias with the design's name for it.
  virtual bool GetDesignAlias(const CString& name, CString& alias) = 0;
  // The profile names of the manager's simulation profiles, in its order.
  virtual void GetSimulationProfileNames(CStringArray& names) = 0;
  // For each (component, parameter) whether the open design has that value
  // (a part's property or a .param parameter, case aside), read once for
  // them all.
  virtual std::vector<bool> HasDesignValues(const std::vector<std::pair<CString, CString>>& values) = 0;
};
