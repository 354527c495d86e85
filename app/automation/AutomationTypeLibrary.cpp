/*
 * Builds the program's type library once, on first call, pairing each served class id with its
 * dispatch interface.
 */
#include "app/automation/AutomationTypeLibrary.h"

#include "app/automation/ICCorvUIInterface.h"
#include "app/automation/QXSimMgrLink.h"

const corvant::com::TypeLibrary& CorvantTypeLibrary() {
  static const corvant::com::TypeLibrary library(
      "Corvant", LIBID_Corvant,
      {
          {"QXSimMgrLink", CLSID_QXSimMgrLink, &CQXSimMgrLink::Interface()},
          {"Document", CLSID_CorvantDocument, &ICCorvUIInterface::Interface()},
      });
  return library;
}
