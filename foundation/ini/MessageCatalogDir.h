#pragma once
// Where the installation keeps the message catalogs of a language.

#include <string>

// <root>/share/Kelvo/XMR/<language>, or the "ENU" folder when the language
// has none; a bare language name when the installation library knows no root.
std::string GetMessageCatalogDir(bool localize);
