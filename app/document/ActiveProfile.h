#pragma once
// The open profile and its analysis manager, as every view, dialog and
// command reaches them: through the application's profile template. On the
// user-interface thread only; the engines' callbacks never look them up.

#include <string>

class CCorvantDoc;
class CCorvantDocTemplate;
class CCorvantManager;

// The application's profile template; null before it is added.
CCorvantDocTemplate* GetProfileTemplate();
// The open profile document; null when no profile is open.
CCorvantDoc* GetProfileDocument();
// Its analysis manager; null when no profile is open.
CCorvantManager* GetActiveManager();
// The native folder of the open profile ("." for a name without one);
// empty when no profile is open or it has no name yet.
std::string GetProfileFolder();
