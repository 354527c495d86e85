#pragma once
// What the framework's analysis grids ask of the application: highlighting
// components in the design editor. The application object implements it
// beside its CZWWinApp base; Of() gives null for any other application.

#include "platform/mfc/StringCollections.h"

class CWinApp;

class CQXApplicationServices {
 public:
  virtual ~CQXApplicationServices() = default;

  static CQXApplicationServices* Of(CWinApp* pApp);

  // Puts every non-empty name of the list into one highlight set and sends it
  // to the design editor.
  virtual BOOL FindInDesign(CStringList& names, BOOL bFlag) = 0;
};
