/*
 * Checks CVistelFunctions loading the [MACROS] and [GOAL FUNCTIONS] sections of definition files
 * into macros and goal functions. Each rejected definition is kept as an error text that starts
 * with the file's path. The EnvironmentSandbox fixture provides a home folder for the user's files
 * and an install tree for the simulator's ini file, whose VTLFILE key names global definitions
 * files. The first Load reads those global files before its own file, and later loads add to what
 * is there until Clear. Other tests pin the return codes of failed loads and the library's error
 * texts.
 */
#include "measure/defs/VistelFunctions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "measure/defs/DefinitionLine.h"
#include "platform/win32/Environment.h"

namespace {

using corvant::environment::testing::EnvironmentSandbox;

template <typename List>
std::string Names(const List& definitions) {
  std::string names;
  // Works on both lists, whose elements are pointer-like and have GetName.
  for (const auto& definition : definitions) names += (names.empty() ? "" : " ") + definition->GetName();
  return names;
}

class VistelFunctionsTest : public EnvironmentSandbox {
 protected:
  std::string File(const std::string& name, const std::string& text) const { return WriteHome(name, text); }
  int Load(const std::string& text) { return functions_.Load(File("profile.vtl", text).c_str()); }
  std::string Errors() const {
    std::string all;
    // Each error is followed by "|", so "" means no errors and a single error reads "text|".
    for (const std::string& error : functions_.GetDefinitionErrors()) all += error + "|";
    return all;
  }
  // The simulator's ini file (the installed one) with the global file key.
  void ConfigureGlobal(const std::string& value) const {
    // The value may name several files separated by ";", as a later test shows.
    Install("tools/tevra/Tevra.ini", "[VISTEL]\nVTLFILE=" + value + "\n");
  }

  CVistelFunctions functions_;
};

TEST_F(VistelFunctionsTest, AFileWithoutTheSectionsLoadsNothing) {
  EXPECT_EQ(Load("[MEASUREMENTS]\nTR 1 max(v(out))\n"), kVtlOk);
  EXPECT_TRUE(functions_.GetMacros().empty());
  EXPECT_TRUE(functions_.GetGoalFunctions().empty());
  EXPECT_EQ(Errors(), "");
}

TEST_F(VistelFunctionsTest, SectionMarkersAreExactAndStartInTheFirstColumn) {
  // Only "C" is read. "[macros]" differs in case and " [MACROS]" does not start in the first
  // column, while "[MACROS] extra" counts as a marker despite its trailing text.
  EXPECT_EQ(Load("[macros]\nA = 1\n [MACROS]\nB = 2\n[MACROS] extra\nC = 3\n"), kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "C");
}

TEST_F(VistelFunctionsTest, MacrosAreReadUntilTheNextSectionSkippingComments) {
  // Lines starting with ";" or "*", after any blanks, are skipped, as are empty lines. "[OTHER]"
  // ends the macros.
  EXPECT_EQ(Load("[MACROS]\n"
                 "; a comment\n"
                 "\n"
                 "  * another\n"
                 "SQ(x) = x*x\n"
                 "\t VOUT = V(out:1)\n"
                 "[OTHER]\n"
                 "NOT = read\n"),
            kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "SQ VOUT");
  const CMacro& square = *functions_.GetMacros()[0];
  EXPECT_EQ(square.GetArgumentCount(), 1u);
  EXPECT_EQ(square.GetArgumentTokens()[0].text, "x");
  ASSERT_EQ(square.GetBodyTokens().size(), 3u);
  EXPECT_EQ(square.GetBodyTokens()[1].text, "*");
  // The source line starts at its first non-blank character; its line
  // break has become a blank.
  EXPECT_EQ(functions_.GetMacros()[1]->GetSourceLine(), "VOUT = V(out:1) ");
}

TEST_F(VistelFunctionsTest, AFaultyMacroStopsTheMacrosButNotTheGoalFunctions) {
  // "PI 3.14" has no "=" and is refused, so B is never read, yet the goal function section still
  // is. The error quotes the refused line in parentheses, with its line break turned into a blank.
  EXPECT_EQ(Load("[MACROS]\nA = 1\nPI 3.14\nB = 2\n"
                 "[GOAL FUNCTIONS]\nG(1) = x\n{\n}\n"),
            kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "A");
  EXPECT_EQ(Names(functions_.GetGoalFunctions()), "G");
  EXPECT_EQ(Errors(), Home() + "/profile.vtl: Macro definition invalid.\n(PI 3.14 )|");
}

struct BlockCase {
  const char* name;
  const char* section;
  const char* goalFunctions;
  // The start of the kept error text, empty for none.
  const char* error;
};

const BlockCase kBlockCases[] = {
    {"body on lines of its own", "G(1) = x\n{\nbody\n}\n", "G", ""},
    {"braces on one line", "G(1) = x\n{ body }\n", "G", ""},
    {"brace opening the first body line", "G(1) = x\n  { body\nbody }\n", "G", ""},
    {"comments inside and outside", "; c\n* c\nG(1) = x\n{\n; c\n* c\n}\n", "G", ""},
    {"two blocks", "G(1) = x\n{\n}\nH(1,2) = y\n{\n}\n", "G H", ""},
    {"a header without a body ends with the section", "G(1) = x\n[NEXT]\n", "G", ""},
    {"abrupt end at the next section", "G(1) = x\n{\nbody\n[NEXT]\n}\n", "",
     "Goal function definition ended abruptly."},
    {"abrupt end at the end of the file", "G(1) = x\n{\nbody\n", "", "Goal function definition ended abruptly."},
    {"nesting", "G(1) = x\n{\n{\n}\n}\n", "", "Nested Goal Function blocks are not allowed."},
    {"unmatched close", "G(1) = x\n}\n", "", "An unmatched } was found."},
    {"a faulty second block keeps the first", "G(1) = x\n{\n}\nH(1 2) = y\n{\n}\n", "G",
     "Bad argument in function declaration."},
    // A header must not share its line with "{"; the block then has none.
    {"header on the brace line", "G(1) = x {\n}\nH(1) = y\n{\n}\n", "", ""},
    {"lines without = before the header are ignored", "just text\nG(1) = x\n{\n}\n", "G", ""},
    {"body lines may hold =", "G(1) = x\n{\ny = 2\n}\n", "G", ""},
};

TEST_F(VistelFunctionsTest, GoalFunctionBlocks) {
  for (const BlockCase& c : kBlockCases) {
    SCOPED_TRACE(c.name);
    // Clear makes each case start from empty lists.
    functions_.Clear();
    EXPECT_EQ(Load(std::string("[GOAL FUNCTIONS]\n") + c.section), kVtlOk);
    EXPECT_EQ(Names(functions_.GetGoalFunctions()), c.goalFunctions);
    const std::vector<std::string>& errors = functions_.GetDefinitionErrors();
    if (*c.error) {
      ASSERT_EQ(errors.size(), 1u);
      // Only the start is compared: the path, ": " and the message. The quoted line after them is
      // not checked.
      EXPECT_EQ(errors[0].find(Home() + "/profile.vtl: " + c.error), 0u) << errors[0];
    } else {
      EXPECT_TRUE(errors.empty()) << Errors();
    }
  }
}

TEST_F(VistelFunctionsTest, CommentMarkersDescribeTheFunctionAndItsArguments) {
  EXPECT_EQ(Load("[GOAL FUNCTIONS]\n"
                 "* #Desc# * Rise time\n"
                 "* #Desc# * of the edge\n"
                 "* #Arg2 * ignored before the header\n"
                 "Risetime(1, 2) = x2 - x1\n"
                 "* #Arg2 * second\n"
                 "* #ARG * first\n"
                 "* #Arg1 * more\n"
                 "* #Arg3 * beyond the count\n"
                 "* #ForceDBArg2\n"
                 "* #forcedbarg0\n"
                 "* #ForceDBArg3\n"
                 "* no marker\n"
                 "{\n}\n"
                 "* #Arg1 * for a function without arguments\n"
                 "NoArgs = y\n"
                 "* #Arg * unnumbered\n"
                 "{\n}\n"),
            kVtlOk);
  ASSERT_EQ(functions_.GetGoalFunctions().size(), 2u);
  const CGoalFunction& rise = *functions_.GetGoalFunctions()[0];
  // The two #Desc# lines before the header are joined, each with its line break turned into a
  // blank.
  EXPECT_EQ(rise.GetDescription(), " Rise time  of the edge ");
  // Argument markers count only after the header and up to the argument count, so the "#Arg2"
  // before it and "#Arg3" are dropped. "#ARG" without a number goes to argument 1, and "#Arg1"
  // adds " more " to it.
  EXPECT_EQ(rise.GetArgumentDescriptions(), (std::vector<std::string>{" first  more ", " second "}));
  // Of the three ForceDBArg lines, only the one naming argument 2 is kept.
  EXPECT_EQ(rise.GetForcedDBArguments(), std::vector<unsigned>{2});
  const CGoalFunction& plain = *functions_.GetGoalFunctions()[1];
  EXPECT_TRUE(plain.GetDescription().empty());
  // NoArgs has no arguments, so its "#Arg" line gives nothing.
  EXPECT_TRUE(plain.GetArgumentDescriptions().empty());
}

TEST_F(VistelFunctionsTest, AFinalLineWithoutALineBreakIsNotInterpreted) {
  // The unterminated "B = 2" is not read.
  EXPECT_EQ(Load("[MACROS]\nA = 1\nB = 2"), kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "A");
  functions_.Clear();
  EXPECT_EQ(Load("[GOAL FUNCTIONS]\nG(1) = x\n{\n}"), kVtlOk);
  EXPECT_EQ(Names(functions_.GetGoalFunctions()), "");
  // An unterminated "}" never closes the block, so G is dropped with the abrupt-end error quoting
  // "}".
  EXPECT_EQ(Errors(), Home() + "/profile.vtl: Goal function definition ended abruptly.\n(})|");
}

TEST_F(VistelFunctionsTest, ALongLineGoesOnAsTheNextLine) {
  // Padded to exactly one piece, the first macro's line ends where the next
  // macro's text begins.
  std::string first = "A = 1";
  first.resize(kDefinitionLinePiece, ' ');
  EXPECT_EQ(Load("[MACROS]\n" + first + "B = 2\nC = 3\n"), kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "A B C");

  // A long body is cut at the piece; its rest, without "=", ends the macros,
  // and the error quotes no more than the piece read.
  functions_.Clear();
  std::string longBody = "L = " + std::string(3000, 'x') + "\nM = 1\n";
  EXPECT_EQ(Load("[MACROS]\n" + longBody), kVtlOk);
  ASSERT_EQ(Names(functions_.GetMacros()), "L");
  // The first piece holds "L = " and kDefinitionLinePiece - 4 x's, which become the body. The next
  // piece, all x's, is read as a line without "=".
  EXPECT_EQ(functions_.GetMacros()[0]->GetBodyTokens()[0].text.size(), kDefinitionLinePiece - 4);
  EXPECT_EQ(Errors(),
            Home() + "/profile.vtl: Macro definition invalid.\n(" + std::string(kDefinitionLinePiece, 'x') + ")|");
}

TEST_F(VistelFunctionsTest, LoadReportsMissingUnreadableAndUnnamedFiles) {
  // A null or empty name gives kVtlNoDataFile, and a name with no file behind it gives
  // kVtlFileMissing.
  EXPECT_EQ(functions_.Load(nullptr), kVtlNoDataFile);
  EXPECT_EQ(functions_.Load(""), kVtlNoDataFile);
  EXPECT_EQ(functions_.Load((Home() + "/missing.vtl").c_str()), kVtlFileMissing);
  // A folder opens but cannot be read.
  EXPECT_EQ(functions_.Load(Home().c_str()), kVtlCannotRead);
  // Even after kVtlCannotRead, GetPath holds the folder's path.
  EXPECT_EQ(functions_.GetPath(), Home());
  EXPECT_EQ(functions_.Read(nullptr), kVtlCannotOpen);
  // A FIFO is no text file, for any user: it is not opened (nor waited on).
  const std::string fifo = Home() + "/fifo.vtl";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(functions_.Load(fifo.c_str()), kVtlCannotOpen);
}

TEST_F(VistelFunctionsTest, LoadReportsAFileWithoutReadPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode (the FIFO case holds for root)";
  std::string locked = File("locked.vtl", "[MACROS]\nA = 1\n");
  // Mode 0 removes every permission, so opening fails for any user but root.
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  EXPECT_EQ(functions_.Load(locked.c_str()), kVtlCannotOpen);
}

TEST_F(VistelFunctionsTest, LibraryErrorTexts) {
  // Codes 2603 to 2612 have texts of their own here; 2602, 2613, 2614 and 0 give "Unknown error.".
  const std::pair<int, const char*> texts[] = {
      {2602, "Unknown error."},
      {2603, "No data file has been specified."},
      {2604, "Initialization error."},
      {2605, "Expression evaluation failed."},
      {2606, "Memory allocation error."},
      {2607, "No data file has been loaded."},
      {2608, "Cannot get section count for data file."},
      {2609, "Could not load data file."},
      {2610, "Measurement definitions file does not exist."},
      {2611, "Cannot open file."},
      {2612, "Cannot read file."},
      {2613, "Unknown error."},
      {2614, "Unknown error."},
      {0, "Unknown error."},
  };
  for (const auto& [code, text] : texts) {
    std::string out;
    CVistelFunctions::GetErrorText(code, out);
    EXPECT_EQ(out, text) << code;
  }
}

TEST_F(VistelFunctionsTest, TheFirstLoadReadsTheGlobalFileFirstAndOnlyOnce) {
  std::string global = File("global.vtl", "[MACROS]\nGLOBAL = 1\n");
  ConfigureGlobal(global);
  EXPECT_EQ(Load("[MACROS]\nLOCAL = 2\n"), kVtlOk);
  EXPECT_TRUE(functions_.IsGlobalFileLoaded());
  EXPECT_EQ(Names(functions_.GetMacros()), "GLOBAL LOCAL");
  EXPECT_EQ(functions_.GetPath(), Home() + "/profile.vtl");
  // A second Load adds its macros after the earlier ones without reading the global file again, so
  // GLOBAL appears only once.
  EXPECT_EQ(Load("[MACROS]\nAGAIN = 3\n"), kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "GLOBAL LOCAL AGAIN");

  functions_.Clear();
  // Clear also resets the global flag, so the next Load reads the global file again even when it
  // has no file of its own.
  EXPECT_FALSE(functions_.IsGlobalFileLoaded());
  // Without a file of its own, only the global definitions are there.
  EXPECT_EQ(functions_.Load(nullptr), kVtlNoDataFile);
  EXPECT_EQ(Names(functions_.GetMacros()), "GLOBAL");
}

TEST_F(VistelFunctionsTest, AMissingGlobalFileIsNoError) {
  ConfigureGlobal(Home() + "/missing.vtl");
  EXPECT_EQ(Load("[MACROS]\nLOCAL = 2\n"), kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "LOCAL");
  // A missing global file is skipped without error and still counts as loaded.
  EXPECT_TRUE(functions_.IsGlobalFileLoaded());
}

TEST_F(VistelFunctionsTest, GlobalFileEntriesAreExpandedAndRelativeOnesAreSetupFiles) {
  File("vars/a.vtl", "[MACROS]\nFROM_VARIABLE = 1\n");
  Install("tools/tevra/shipped.vtl", "[MACROS]\nSHIPPED = 1\n");
  Install("tools/tevra/sub/nested.vtl", "[MACROS]\nNESTED = 1\n");
  corvant::platform::SetEnv("VTL_DIR", Home() + "/vars");
  // Entries are split at ";" and use "\" as the separator, and "$VTL_DIR" is replaced from the
  // environment. Plain relative entries are looked up in the ini file's install folder. The macros
  // arrive in entry order.
  ConfigureGlobal("$VTL_DIR\\a.vtl;shipped.vtl;sub\\nested.vtl;.\\mine.vtl");
  // Relative entries with ".\" stand beside the user's copy of the ini file.
  File("nvssetup/Kelvo_Tevra/16.6.0/mine.vtl", "[MACROS]\nMINE = 1\n");
  EXPECT_EQ(Load(""), kVtlOk);
  EXPECT_EQ(Names(functions_.GetMacros()), "FROM_VARIABLE SHIPPED NESTED MINE");
}

TEST_F(VistelFunctionsTest, AUsersCopyOfTheShippedFileComesFirst) {
  Install("tools/tevra/shipped.vtl", "[MACROS]\nSHIPPED = 1\n");
  File("nvssetup/Kelvo_Tevra/16.6.0/shipped.vtl", "[MACROS]\nUSERS = 1\n");
  ConfigureGlobal("shipped.vtl");
  // When the user's setup folder holds a file of the same relative name, only that copy is listed,
  // not the installed one.
  EXPECT_EQ(GlobalDefinitionsFiles(), std::vector<std::string>{Home() + "/nvssetup/Kelvo_Tevra/16.6.0/shipped.vtl"});
}

// Without an installed ini file, no global file is listed.
TEST_F(VistelFunctionsTest, NoIniFileMeansNoGlobalFile) { EXPECT_TRUE(GlobalDefinitionsFiles().empty()); }

}  // namespace
