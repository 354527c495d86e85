/*
 * Routes the manager's lines and message boxes through the global router g_pStdOut. Catalog
 * messages always go under kCorvantCatalog, and free text is always passed as the argument of
 * "%s". Each print or box function does nothing, or returns 0, when there is no router, and a null
 * parameter becomes an empty string. The last two functions map a status group to an output level
 * and decide whether a caller may go on.
 */
#include "app/status/StatusOutput.h"

#include "messages/AnalysisMessages.h"
#include "messages/CatalogPrefixes.h"

namespace corvant::app {

void PrintOutput(int level, const char* text) {
  // Passing the text as the argument of "%s" keeps a "%" in engine or file text from being read as
  // a format.
  if (text && g_pStdOut) g_pStdOut->Print(level, "%s", text);
}

void PrintOutputString(int level, UINT id) {
  CString text;
  text.LoadString(id);
  PrintOutput(level, text);
}

void PrintCatalog(int level, unsigned long number) {
  if (g_pStdOut) g_pStdOut->PrintCatalogMessage(level, kCorvantCatalog, number);
}

void PrintCatalog(int level, unsigned long number, const char* parameter) {
  if (g_pStdOut) g_pStdOut->PrintCatalogMessage(level, kCorvantCatalog, number, parameter ? parameter : "");
}

void PrintCatalog(int level, unsigned long number, int parameter) {
  if (g_pStdOut) g_pStdOut->PrintCatalogMessage(level, kCorvantCatalog, number, parameter);
}

int ShowStringBox(UINT style, UINT id, const char* parameter) {
  if (!g_pStdOut) return 0;
  const int level = static_cast<int>(style);
  // A parameter is passed only when one is given, so a resource with no parameter is printed
  // through the overload that takes none.
  return parameter ? g_pStdOut->PrintResource(level, id, parameter) : g_pStdOut->PrintResource(level, id);
}

int ShowCatalogBox(UINT style, unsigned long number, const char* parameter) {
  if (!g_pStdOut) return 0;
  return g_pStdOut->PrintCatalogMessage(static_cast<int>(style), kCorvantCatalog, number, parameter ? parameter : "");
}

int ShowTextBox(UINT style, const char* text) {
  return g_pStdOut && text ? g_pStdOut->Print(static_cast<int>(style), "%s", text) : 0;
}

std::string StringText(UINT id, const char* parameter) {
  return CZWStdOut::ResourceText(id, parameter ? parameter : "");
}

std::string CatalogText(unsigned long number, const char* parameter) {
  return CZWStdOut::CatalogText(kCorvantCatalog, number, parameter ? parameter : "");
}

int OutputLevelOfGroup(int group) {
  switch (group) {
    case StatusInfo:
      return OutputInfo;
    case StatusWarning:
      return OutputWarning;
    case StatusProgress:
      return OutputProgress;
    case StatusError:
    case StatusInitError:
    case StatusInputError:
      return OutputError;
    // Any group not listed above, including unknown values, prints at the severe level.
    default:
      return OutputSevere;
  }
}

// Only the three non-error groups let a caller go on, so this split matches the one
// OutputLevelOfGroup makes.
bool GroupAllowsGoOn(int group) { return group == StatusInfo || group == StatusWarning || group == StatusProgress; }

}  // namespace corvant::app
