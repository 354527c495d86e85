#pragma once
// Start-up and end of the objects the program serves to other programs (the
// simulation-manager link and the user-interface automation object).

class CQXAutomationHost;

namespace corvant::app {

// On the user-interface thread, after its OLE apartment is made (AfxOleInit)
// and the Qt application exists. Offers every class factory of the process
// through the apartment; with refreshRegistration (the RegServer switch, or
// write access to the classes root) writes their registry entries; and,
// when the user's session bus is there, exports the served objects on it.
// The host carries out what the requests need of the application and its
// main window. False when a factory could not be offered or its entries not
// written; a missing bus is no failure.
bool StartAutomation(CQXAutomationHost* host, bool refreshRegistration);

// Whether the served objects are on the session bus.
bool IsAutomationExported();

// Before the user-interface thread ends: takes the objects off the bus,
// withdraws the class factories and forgets the host.
void StopAutomation();

}  // namespace corvant::app
