/*
 * Checks the fixed list of operators and built-in functions, the text an entry inserts, and how a
 * definitions file's macros and goal functions become call templates and shown lines. A helper
 * writes a definitions file's text to a temporary file and reads it into a CVistelFunctions
 * library.
 */
#include "measure/dialogs/FunctionCategories.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "measure/defs/VistelFunctions.h"

namespace {

TEST(FunctionCategories, TheFirstCategoryIsTheOperatorsThenTheBuiltInFunctionsInCharacterOrder) {
  const std::vector<std::string> expected{
      "+",         "-",      "*",      "/",      "()",         "@",      "ABS( )",      "ARCTAN( )", "ATAN( )",
      "AVG( )",    "AVGX( , )", "COS( )", "D( )",   "DB( )",      "ENVMAX( , )", "ENVMIN( , )", "EXP( )", "G( )",
      "IMG( )",    "LOG( )",  "LOG10( )", "M( )",  "MAX( )",     "MIN( )",  "P( )",        "PWR( , )",  "R( )",
      "RMS( )",    "S( )",    "SGN( )", "SIN( )",  "SQRT( )",    "TAN( )"};
  // The operators keep their own order, and the functions follow in character order, so "ARCTAN(
  // )" comes before "ATAN( )" and "LOG( )" before "LOG10( )".
  EXPECT_EQ(BuildFunctionList(), expected);
}

TEST(FunctionCategories, AnEntryInsertsItsTextWithoutBlanks) {
  // Blanks inside a template are dropped when it is inserted: "PWR( , )" inserts "PWR(,)".
  EXPECT_EQ(InsertedText("PWR( , )"), "PWR(,)");
  EXPECT_EQ(InsertedText("ABS( )"), "ABS()");
  EXPECT_EQ(InsertedText("()"), "()");
}

// A library read from a definitions file's text.
CVistelFunctions Library(const std::string& text) {
  CVistelFunctions library;
  // The file is rewound before Read so that reading starts at the written text's beginning, not at
  // its end.
  std::FILE* file = std::tmpfile();
  std::fputs(text.c_str(), file);
  std::rewind(file);
  EXPECT_EQ(library.Read(file), kVtlOk);
  std::fclose(file);
  return library;
}

TEST(FunctionCategories, MacrosAndGoalFunctionsAreListedByTheirCallTemplates) {
  // The text covers macros with one, two and no parameters, goal functions with a description line
  // and a braced body, and one name with blanks around it and its arguments.
  const CVistelFunctions library = Library(
      "[MACROS]\n"
      "SQ(x) = x*x\n"
      "F(a, b) = a+b\n"
      "TWO = 2\n"
      "[GOAL FUNCTIONS]\n"
      "* #Desc# * Rise time.\n"
      "Risetime(1) = x2-x1\n"
      "{ body }\n"
      "GainAt ( 1 , 2 ) = y\n"
      "{ body }\n"
      "Bandwidth(1,2) = f2 - f1\n"
      "{ body }\n");
  const DefinitionEntries entries = BuildDefinitionEntries(library);
  std::vector<std::string> macroTemplates;
  std::vector<std::string> macroLines;
  for (const DefinitionEntry& entry : entries.macros) {
    macroTemplates.push_back(entry.callTemplate);
    // The lines as the library read them (it may keep a blank at the end).
    macroLines.push_back(entry.shown.substr(0, entry.shown.find_last_not_of(' ') + 1));
  }
  // The entries are sorted by name, and parameters become empty slots: "F(a, b)" gives "F(,)",
  // while "TWO" has no parentheses.
  EXPECT_EQ(macroTemplates, (std::vector<std::string>{"F(,)", "SQ()", "TWO"}));
  EXPECT_EQ(macroLines, (std::vector<std::string>{"F(a, b) = a+b", "SQ(x) = x*x", "TWO = 2"}));

  std::vector<std::string> goalTemplates;
  std::vector<std::string> goalLines;
  for (const DefinitionEntry& entry : entries.goalFunctions) {
    goalTemplates.push_back(entry.callTemplate);
    goalLines.push_back(entry.shown);
  }
  // The shown line loses the blanks of "GainAt ( 1 , 2 )" but keeps the argument numbers, which
  // the template drops: "Bandwidth(1,2)" gives "Bandwidth(,)".
  EXPECT_EQ(goalLines, (std::vector<std::string>{"Bandwidth(1,2)", "GainAt(1,2)", "Risetime(1)"}));
  EXPECT_EQ(goalTemplates.back(), "Risetime()");
  EXPECT_EQ(goalTemplates.front(), "Bandwidth(,)");
}

}  // namespace
