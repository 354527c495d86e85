#pragma once
// How the manager writes its lines: through the program's message router,
// always as the argument of "%s", so a text from an engine or a file is
// never read as a format.

#include <string>

#include "core/output/ZWStdOut.h"

namespace corvant::app {

// Prints the text at the level; nothing for a null text or without a router.
void PrintOutput(int level, const char* text);
// As PrintOutput, with string-table entry id as the text.
void PrintOutputString(int level, UINT id);
// The catalog message of the program's catalog, without or with one text
// parameter, at the level.
void PrintCatalog(int level, unsigned long number);
void PrintCatalog(int level, unsigned long number, const char* parameter);
// With one integer parameter.
void PrintCatalog(int level, unsigned long number, int parameter);
// A message box of that style with string-table entry id (its "%s" filled
// with the parameter, when one is given), or with the catalog message: the
// button that closed it, 0 without the router.
int ShowStringBox(UINT style, UINT id, const char* parameter = nullptr);
int ShowCatalogBox(UINT style, unsigned long number, const char* parameter);
// A message box of that style with the text as it is.
int ShowTextBox(UINT style, const char* text);
// The texts of those boxes: string-table entry id with the parameter, and
// the catalog message (header included).
std::string StringText(UINT id, const char* parameter);
std::string CatalogText(unsigned long number, const char* parameter);

// The output level of a status group (severity): information, warning and
// progress lines, errors, anything else as severe.
int OutputLevelOfGroup(int group);
// Whether a caller may go on after a status of the group: information,
// warning and progress.
bool GroupAllowsGoOn(int group);

}  // namespace corvant::app
