/*
 * Exercises the public catalog-message calls. Text calls return the full text with its
 * "TYPE(PREFIX-N):  " header, body calls return only what follows the header, and extended-help
 * calls return the help page; each returns 0, or -1 with the output untouched when nothing is
 * found. The Show families open a box through the fake interaction_, pass the help id through,
 * return the queued button and pick an icon from the message type when the style is 0. Further
 * tests cover the optional message log and box hook, each switched on by its own environment
 * variable, the parsing of "(PREFIX-N)" references, and help pages handed to a desktop opener.
 */
#include "messages/CatalogMessage.h"

#include <sys/stat.h>

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "messages/tests/MessageTestSupport.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TempFile.h"
#include "platform/win32/WinUser.h"

namespace corvant::messages::testing {
namespace {

using corvant::testing::ReadFile;
using corvant::testing::TempDir;

class CatalogMessageTest : public MessageTest {};

TEST_F(CatalogMessageTest, FetchesTheFullTextTheBodyAndTheExtendedHelp) {
  std::string text = "old";
  // The previous contents "old" are replaced, not appended to.
  EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 2145, "/p/design.qxp"), 0);
  EXPECT_EQ(text, "ERROR(ZKTVRQX-2145):  The profile /p/design.qxp could not be saved.");
  EXPECT_EQ(GetCatalogMessageBody(text, kCorvantCatalog, 2145, "/p/design.qxp"), 0);
  EXPECT_EQ(text, "The profile /p/design.qxp could not be saved.");
  EXPECT_EQ(GetCatalogMessageExtHelp(text, kCorvantCatalog, 2145), 0);
  EXPECT_NE(text.find("<h3>The profile could not be saved</h3>"), std::string::npos);
  // A message without extended help still returns 0 with an empty text, whereas
  // ShowCatalogMessageHelp returns 1 for the same number.
  EXPECT_EQ(GetCatalogMessageExtHelp(text, kCorvantCatalog, 2006), 0);
  EXPECT_EQ(text, "");
}

TEST_F(CatalogMessageTest, AMessageWithoutParametersKeepsItsPlaceholdersForTheCaller) {
  std::string text;
  // With no arguments, the %s placeholders are left in the text for the caller to fill.
  EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 2159), 0);
  EXPECT_EQ(text, "WARNING(ZKTVRQX-2159):  Parameter %s of component %s was not found in the design.");
  EXPECT_EQ(GetCatalogMessageBody(text, kCorvantCatalog, 2159, "RVAL", "R1"), 0);
  EXPECT_EQ(text, "Parameter RVAL of component R1 was not found in the design.");
}

TEST_F(CatalogMessageTest, NoMessageLeavesTheOutputAndShowsNothing) {
  std::string text = "kept";
  // Three lookups fail: an unknown number, an unknown prefix and a null prefix. All return -1 and
  // leave text as "kept".
  EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 2001), -1);
  EXPECT_EQ(GetCatalogMessageBody(text, kCorvantCatalog, 9999, 1), -1);
  EXPECT_EQ(GetCatalogMessageText(text, "NOSUCH", 2002), -1);
  EXPECT_EQ(GetCatalogMessageText(text, nullptr, 2002), -1);
  EXPECT_EQ(text, "kept");
  // Show calls for a missing message also return -1 and open no box.
  EXPECT_EQ(ShowCatalogMessage(kCorvantCatalog, 2001, 0, 0), -1);
  EXPECT_EQ(ShowCatalogMessageStr(kCorvantCatalog, 2001, 0, 0, "x"), -1);
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

struct BoxCase {
  unsigned long number;
  UINT style;
  // The style the box is expected to receive once ShowCatalogMessage has applied its rule.
  UINT expectedStyle;
};

class CatalogMessageBoxTest : public MessageTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(CatalogMessageBoxTest, StyleZeroTakesTheIconOfTheTypeAnyOtherStyleIsKept) {
  const BoxCase& c = GetParam();
  interaction_.QueueMessageBoxAnswer(IDOK);
  // Help id 77 must reach the box unchanged.
  EXPECT_EQ(ShowCatalogMessage(kCorvantCatalog, c.number, c.style, 77), IDOK);
  ASSERT_EQ(interaction_.MessageBoxes().size(), 1u);
  EXPECT_EQ(interaction_.MessageBoxes()[0].style, c.expectedStyle);
  EXPECT_EQ(interaction_.MessageBoxes()[0].helpId, 77u);
}

// The first four cases pass style 0 and get the icon of each type: question, warning, error and
// information. The last two pass a non-zero style that is kept exactly, even when it has no icon
// or, as for warning 2073, the icon differs from the type.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogMessageBoxTest,
                         ::testing::Values(BoxCase{2035, 0, MB_ICONQUESTION}, BoxCase{2005, 0, MB_ICONEXCLAMATION},
                                           BoxCase{2006, 0, MB_ICONHAND}, BoxCase{2106, 0, MB_ICONINFORMATION},
                                           BoxCase{2069, MB_YESNO, MB_YESNO},
                                           BoxCase{2073, MB_OKCANCEL | MB_ICONHAND, MB_OKCANCEL | MB_ICONHAND}));

TEST_F(CatalogMessageTest, TypedBoxesShowTheSubstitutedTextAndReturnTheButton) {
  interaction_.QueueMessageBoxAnswer(IDYES);
  // With an explicit style, the return value is simply the queued answer.
  EXPECT_EQ(ShowCatalogMessageStrStr(kCorvantCatalog, 2032, MB_YESNO | MB_ICONWARNING, 0, "R", "R"), IDYES);
  interaction_.QueueMessageBoxAnswer(IDOK);
  // 260 fills the integer placeholder and the path fills the %s. Style 0 lets the ERROR type
  // choose MB_ICONHAND, and the WARNING 2064 gets MB_ICONEXCLAMATION.
  EXPECT_EQ(ShowCatalogMessageIntStr(kCorvantCatalog, 2067, 0, 0, 260, "c:\\temp\\tracedata.txt"), IDOK);
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(ShowCatalogMessageInt(kCorvantCatalog, 2064, 0, 0, 1000), IDOK);
  const auto& boxes = interaction_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "WARNING(ZKTVRQX-2032):  R is a derate type of the template. Do you want to define a derate "
                           "type of your own named R?");
  EXPECT_EQ(boxes[1].text, "ERROR(ZKTVRQX-2067):  The plot diagnostic file could not be opened (a path may hold at "
                           "most 260 characters): c:\\temp\\tracedata.txt");
  EXPECT_EQ(boxes[1].style, MB_ICONHAND);
  EXPECT_EQ(boxes[2].style, MB_ICONEXCLAMATION);
}

TEST_F(CatalogMessageTest, CStringParametersAreCopiesTakenAtTheCall) {
  CString name = "first.drt";
  CString other = "kept.drt";
  std::string text;
  EXPECT_EQ(GetCatalogMessageBody(text, kCorvantCatalog, 2072, name), 0);
  // Reassigning name after the call leaves the fetched text unchanged.
  name = "changed.drt";
  EXPECT_EQ(text, "The derate file first.drt has unsaved changes. Do you want to save them?");
  interaction_.QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(ShowCatalogMessage(kCorvantCatalog, 2159, 0, 0, other, CString("R1")), IDNO);
  // Passing a CString to a box call leaves the caller's object as it was.
  EXPECT_EQ(other, "kept.drt");
  EXPECT_EQ(interaction_.MessageBoxes().at(0).text,
            "WARNING(ZKTVRQX-2159):  Parameter kept.drt of component R1 was not found in the design.");
}

// With the log variable set, every full text fetched and every box shown is appended as one line,
// in call order. Body and extended-help fetches are not logged, so 2006 appears only once.
TEST_F(CatalogMessageTest, TheMessageLogGetsEveryFetchedTextAndShownBoxButNoBodyOrHelp) {
  TempDir dir;
  auto log = dir / "xmr.log";
  platform::SetEnv("KELVO_LOG_XMR_MESSAGES", log.string());
  std::string text;
  GetCatalogMessageText(text, kCorvantCatalog, 2006);
  GetCatalogMessageTextStr(text, kCorvantCatalog, 2138, "out.txt");
  GetCatalogMessageBody(text, kCorvantCatalog, 2006);
  GetCatalogMessageExtHelp(text, kCorvantCatalog, 2064);
  interaction_.QueueMessageBoxAnswer(IDOK);
  ShowCatalogMessage(kCorvantCatalog, 2175, 0, 0);
  EXPECT_EQ(ReadFile(log), "ERROR(ZKTVRQX-2006):  No profile is open. Open a profile and try again.\n"
                           "ERROR(ZKTVRQX-2138):  The batch output file out.txt could not be created.\n"
                           "ERROR(ZKTVRQX-2175):  The parameter list is empty.\n");
}

TEST_F(CatalogMessageTest, AMessageLogThatCannotBeOpenedIsSkipped) {
  // The log path lies inside folders that do not exist. The fetch still succeeds, no folder is
  // created and no box appears.
  platform::SetEnv("KELVO_LOG_XMR_MESSAGES", (tools_ / "no" / "such" / "folder" / "x.log").string());
  std::string text;
  EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 2006), 0);
  EXPECT_EQ(text, "ERROR(ZKTVRQX-2006):  No profile is open. Open a profile and try again.");
  EXPECT_FALSE(std::filesystem::exists(tools_ / "no")) << "no folder is made for the log";
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

// The hook lambda captures nothing, so it records into this function-local static, which the test
// clears before use.
std::vector<std::string>& HookedTexts() {
  static std::vector<std::string> texts;
  return texts;
}

// The first box, shown before the variable exists, is not recorded. Setting the variable, even to
// an empty value, switches recording on for box 2175, but the plain fetch of 2006 is still left
// out. Resetting the hook to null keeps it from reaching later tests.
TEST_F(CatalogMessageTest, TheMessageBoxHookGetsBoxTextsOnlyWhileSwitchedOn) {
  HookedTexts().clear();
  SetMessageBoxLogCallback([](const char* text) { HookedTexts().push_back(text); });
  interaction_.QueueMessageBoxAnswer(IDOK);
  ShowCatalogMessage(kCorvantCatalog, 2006, 0, 0);
  platform::SetEnv("KELVO_DUMP_MSGBOX_MESSAGES_IN_SESSION_LOG", "");
  interaction_.QueueMessageBoxAnswer(IDOK);
  ShowCatalogMessage(kCorvantCatalog, 2175, 0, 0);
  std::string text;
  GetCatalogMessageText(text, kCorvantCatalog, 2006);
  SetMessageBoxLogCallback(nullptr);
  EXPECT_EQ(HookedTexts(), std::vector<std::string>{"ERROR(ZKTVRQX-2175):  The parameter list is empty."});
}

struct RefCase {
  const char* text;
  int result;
  const char* prefix;
  unsigned long number;
};

// A plain parameterized test, since reference parsing needs no catalog or fixture.
class ParseCatalogMessageRefTest : public ::testing::TestWithParam<RefCase> {};

TEST_P(ParseCatalogMessageRefTest, FindsPrefixAndNumberByTheFirstParenthesesAndDash) {
  const RefCase& c = GetParam();
  std::string prefix = "unchanged";
  unsigned long number = 17;
  EXPECT_EQ(ParseCatalogMessageRef(c.text, prefix, number), c.result);
  EXPECT_EQ(prefix, c.prefix);
  EXPECT_EQ(number, c.number);
}

// The cases require the following. A dash before the first '(' means failure, and prefix and
// number stay unchanged. A non-digit number parses as 0. A missing ')' fails. An oversized number
// is clamped to 2147483647. Null text fails. Text after the first reference, such as " - more
// (x)", is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCatalogMessageRefTest,
    ::testing::Values(RefCase{"The sweep failed (ZKTVRQX-2001)", 0, "ZKTVRQX", 2001},
                      RefCase{"ERROR(ZKTVRQX-2064):  text - more (x)", 0, "ZKTVRQX", 2064},
                      RefCase{"Step 1-2 failed (ZKTVRQX-2001)", 1, "unchanged", 17},
                      RefCase{"(ZKTVRQX-A)", 0, "ZKTVRQX", 0},
                      RefCase{"(ZKTVRQX-2001", 1, "unchanged", 17},
                      RefCase{"no reference at all", 1, "unchanged", 17},
                      RefCase{"(A-99999999999999999999)", 0, "A", 2147483647},
                      RefCase{nullptr, 1, "unchanged", 17}));

TEST_F(CatalogMessageTest, ShowsExtendedHelpAsAPrivatePageOpenedByTheDesktop) {
  // ProvideOpener supplies the xdg-open program in tools_, which the help page is expected to be
  // started with.
  ProvideOpener();
  EXPECT_EQ(ShowCatalogMessageHelpForText("The limit is 1000 (ZKTVRQX-2064)"), 0);
  ASSERT_EQ(interaction_.started.size(), 1u);
  const platform::ProcessRequest& request = interaction_.started[0];
  EXPECT_EQ(request.program, (tools_ / "xdg-open").string());
  ASSERT_EQ(request.arguments.size(), 1u);
  std::filesystem::path page = request.arguments[0];
  EXPECT_EQ(page.parent_path().string(), platform::PrivateTempDirectory());
  EXPECT_EQ(page.extension(), ".html");
  std::string help;
  GetCatalogMessageExtHelp(help, kCorvantCatalog, 2064);
  EXPECT_EQ(ReadFile(page), help);
  struct stat info {};
  ASSERT_EQ(::stat(page.c_str(), &info), 0);
  // Masked to its permission bits, the page must be readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_EQ(ShowCatalogMessageHelp(kCorvantCatalog, 2064), 0);
  ASSERT_EQ(interaction_.started.size(), 2u);
  EXPECT_NE(interaction_.started[1].arguments[0], page.string()) << "every page gets a new name";
}

TEST_F(CatalogMessageTest, NoPageWithoutReferenceMessageOrHelpAndNoSuccessWhenTheDesktopFails) {
  ProvideOpener();
  // None of these four calls starts a program: there is no parsable reference, the message is
  // missing, or it has no help.
  EXPECT_EQ(ShowCatalogMessageHelpForText("Step 1-2 (ZKTVRQX-2064)"), 1);
  EXPECT_EQ(ShowCatalogMessageHelpForText("(ZKTVRQX-2064"), 1);
  EXPECT_EQ(ShowCatalogMessageHelp(kCorvantCatalog, 2001), 1);
  EXPECT_EQ(ShowCatalogMessageHelp(kCorvantCatalog, 2006), 1) << "2006 has no extended help";
  EXPECT_TRUE(interaction_.started.empty());

  // A started opener that exits with code 3 counts as a failure, as does a start that fails. Both
  // are still recorded in started, which is why the count reaches 2.
  interaction_.exitCodeOfStarted = 3;
  EXPECT_EQ(ShowCatalogMessageHelp(kCorvantCatalog, 2064), 1);
  interaction_.startSucceeds = false;
  EXPECT_EQ(ShowCatalogMessageHelp(kCorvantCatalog, 2064), 1);
  // With no opener found on PATH, nothing is started and the call returns 1.
  platform::SetEnv("PATH", (tools_ / "empty").string());
  EXPECT_EQ(ShowCatalogMessageHelp(kCorvantCatalog, 2064), 1);
  EXPECT_EQ(interaction_.started.size(), 2u);
}

TEST(IconStyleTest, MapsTheFourTypesAndNothingElse) {
  EXPECT_EQ(IconStyleForMessageType(1), MB_ICONHAND);
  EXPECT_EQ(IconStyleForMessageType(4), MB_ICONEXCLAMATION);
  EXPECT_EQ(IconStyleForMessageType(5), MB_ICONINFORMATION);
  EXPECT_EQ(IconStyleForMessageType(7), MB_ICONQUESTION);
  // Numbers other than the four message types map to no icon, including negative ones.
  for (int other : {0, 2, 3, 6, 8, -1}) EXPECT_EQ(IconStyleForMessageType(other), 0u) << other;
}

TEST_F(CatalogMessageTest, APlainMessageGetsNoIconAndTheBodyBeginsBehindTheHeader) {
  TempDir catalogs;
  catalogs.WriteFile("zkXMRModelData.xml",
                     "<catalog prefix=\"ZKTVRQX\"><message number=\"2500\" type=\"plain\"><text>no colon here</text>"
                     "</message><message number=\"2501\" type=\"error\"><text>x:y</text></message></catalog>");
  // The other five corvant files are written empty but with the right prefix, so loading raises no
  // box and the single queued answer goes to the shown message.
  for (const char* name : {"zkXMRTevraQX.xml", "zkXMRDiscrete.xml", "zkXMRCorvCtrlr.xml", "zkXMRMcEngine.xml",
                           "zkXMRSmkCtrl.xml"}) {
    catalogs.WriteFile(name, "<catalog prefix=\"ZKTVRQX\"/>");
  }
  UseCatalogs(catalogs.Path());
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(ShowCatalogMessage(kCorvantCatalog, 2500, 0, 0), IDOK);
  // A plain message with style 0 gets no icon.
  EXPECT_EQ(interaction_.MessageBoxes().at(0).style, 0u);
  std::string body;
  EXPECT_EQ(GetCatalogMessageBody(body, kCorvantCatalog, 2501), 0);
  EXPECT_EQ(body, "x:y") << "the header's own colon comes first";
  ASSERT_EQ(GetCatalogMessageBody(body, kCorvantCatalog, 2500), 0);
  EXPECT_EQ(body, "no colon here");
}

}  // namespace
}  // namespace corvant::messages::testing
