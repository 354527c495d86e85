#include "core/grid/QXApplicationServices.h"

#include "platform/mfc/WinApp.h"

// Of() casts dynamically, giving null unless the application object also derives from this
// interface.
CQXApplicationServices* CQXApplicationServices::Of(CWinApp* pApp) {
  return dynamic_cast<CQXApplicationServices*>(pApp);
}
