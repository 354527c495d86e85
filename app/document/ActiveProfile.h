#pragma once
// The open profile and its analysis manager, as every view, dialog and
// command reaches them: through the application's profile template. On the
// user-interface thread only; the engines' callbacks never look them up.

class CCorvantDoc;
class CCorvantDocTemplate;
class CCorvantManager;

// The application's profile template; null before it is added.
CCorvantDocTemplate* GetProfileTemplate();
// The open profile document; null when no profile is open.
CCorvantDoc* GetProfileDocument();
// Its analysis manager; null when no profile is open.
CCorvantManager* GetActiveManager();
