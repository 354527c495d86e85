/*
 * Tests the message library end to end through its public calls. Each fixture test initialises the
 * base library and the message service, points the catalog folder at a temporary directory holding
 * good.xml, and registers that file under TEST. It then raises messages into YbStatus objects and
 * checks the texts with their headers. Parameterised cases check the two-message report for broken
 * or missing catalogs. Separate tests cover a service that is down and YbString positions.
 * TearDown shuts the service down after every fixture test.
 */
#include <gtest/gtest.h>

#include "platform/msglib/YbMessageManager.h"
#include "platform/msglib/YbNvsUtil.h"
#include "platform/msglib/YbParamList.h"
#include "platform/msglib/YbStatus.h"
#include "platform/testing/Sandbox.h"

namespace {

using corvant::testing::TempDir;

// Message 10 takes two parameters; message 12's text keeps its leading and trailing spaces; the
// help sits in CDATA amid whitespace that the test expects to see trimmed.
constexpr const char* kGoodCatalog = R"(<?xml version="1.0" encoding="UTF-8"?>
<catalog prefix="TEST">
  <message number="10" type="error"><text>Cannot read %s at line %d.</text>
    <help>
      <![CDATA[<p>Check the file.</p>]]>
    </help>
  </message>
  <message number="11" type="question"><text>Continue?</text></message>
  <message number="12" type="plain"><text>  padded text  </text></message>
</catalog>
)";

class MessageLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(YbNvsUtil::nvsUtilInit("tevra"), 0);
    ASSERT_EQ(YbMessageManager::initMS(), 0);
    // The catalog folder is set on the instance that initMS has just created, before any module
    // reads a file.
    YbMessageManager::getInstance()->setCatalogDirectory(dir_.Path().string());
    // Only written here; each test registers the file itself through Module().
    dir_.WriteFile("good.xml", kGoodCatalog);
  }
  void TearDown() override { YbMessageManager::shutdownMS(); }

  // The tests rely on repeated calls returning the same module, since catalogs registered through
  // one call are found through the next.
  YbMessageModule* Module() { return YbMessageManager::getInstance()->loadModule("TEST", nullptr); }

  // With header true, the text is preceded by "TYPE(PREFIX-number):" and two spaces.
  static std::string Text(YbMessage* message, bool header = true) {
    YbString text;
    message->getSubstitutedDesc(text, header);
    return text.str();
  }

  // Every message of the status, header included.
  static std::vector<std::string> Texts(YbStatus& status) {
    std::vector<std::string> texts;
    // Resets the status's own position, so Texts can run again on the same status.
    status.initPosition(nullptr);
    while (YbMessage* message = status.getNext(nullptr)) texts.push_back(Text(message));
    return texts;
  }

  TempDir dir_;
};

TEST_F(MessageLibraryTest, RaisesACatalogMessageWithParametersHeaderTypeAndHelp) {
  YbStatus registration(false);
  ASSERT_NE(Module()->registerCatalog("good.xml", &registration), nullptr);
  EXPECT_TRUE(registration.isOK(XMR_MSG_ERROR));

  YbStatus status(false);
  YbParamList params;
  params.addParameterToList("a.dat");
  params.addParameterToList(7);
  EXPECT_EQ(status.addMessage("TEST", 10, nullptr, params.getParameterList()), XMR_SUCCESS);
  status.initPosition(nullptr);
  YbMessage* message = status.getCurrent(nullptr);
  ASSERT_NE(message, nullptr);
  // The header is followed by two spaces and then the text with both placeholders filled.
  EXPECT_EQ(Text(message), "ERROR(TEST-10):  Cannot read a.dat at line 7.");
  EXPECT_EQ(Text(message, false), "Cannot read a.dat at line 7.");
  EXPECT_EQ(message->getType(), XMR_MSG_ERROR);
  // The help comes back as the CDATA content alone, without the whitespace around it.
  EXPECT_STREQ(message->getExtHelp(), "<p>Check the file.</p>");
  EXPECT_FALSE(status.isOK(XMR_MSG_ERROR));

  YbStatus other(false);
  // A null list is allowed; message 12 has no placeholders.
  other.addMessage("TEST", 12, nullptr, nullptr);
  other.initPosition(nullptr);
  // "MESSAGE" is the header of a plain message; the two separator spaces plus the text's own two
  // leading spaces make four.
  EXPECT_EQ(Text(other.getCurrent(nullptr)), "MESSAGE(TEST-12):    padded text  ");
}

TEST_F(MessageLibraryTest, UnknownNumbersAndPrefixesRaiseNothing) {
  YbStatus registration(false);
  Module()->registerCatalog("good.xml", &registration);
  YbStatus status(false);
  // Neither failing call adds a message, so the status stays empty and counts as OK.
  EXPECT_EQ(status.addMessage("TEST", 99, nullptr, nullptr), XMR_UNKNOWN_MESSAGE);
  EXPECT_EQ(status.addMessage("NOPE", 10, nullptr, nullptr), XMR_UNKNOWN_MODULE);
  status.initPosition(nullptr);
  EXPECT_EQ(status.getCurrent(nullptr), nullptr);
  EXPECT_TRUE(status.isOK(XMR_MSG_ERROR));
}

TEST_F(MessageLibraryTest, WalksAndFlushesMessages) {
  YbStatus registration(false);
  Module()->registerCatalog("good.xml", &registration);
  YbStatus status(false);
  status.addMessage("TEST", 11, nullptr, nullptr);
  status.addMessage("TEST", 10, nullptr, nullptr);
  // Messages come back in the order they were raised, not by number; without parameters, 10 keeps
  // its placeholders.
  EXPECT_EQ(Texts(status), (std::vector<std::string>{"QUESTION(TEST-11):  Continue?",
                                                     "ERROR(TEST-10):  Cannot read %s at line %d."}));
  // A caller's position moves on its own: after one getNext it points at the second message,
  // number 10, while the status's position is untouched.
  YbPosition own;
  status.initPosition(&own);
  status.getNext(&own);
  EXPECT_EQ(status.getCurrent(&own)->number(), 10u);

  // Flushing without all keeps error 10 and drops question 11.
  status.flushMessages(false);
  EXPECT_EQ(Texts(status).size(), 1u) << "the error stays";
  status.flushMessages(true);
  status.initPosition(nullptr);
  EXPECT_EQ(status.getCurrent(nullptr), nullptr);
}

// content null means no file is written, so the open fails.
struct BrokenCase {
  const char* name;
  const char* content;  // null: no file
  const char* firstMessage;
};

class BrokenCatalogTest : public MessageLibraryTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogTest, ReportsTheCauseAndThatTheFileWasNotRegistered) {
  const BrokenCase& c = GetParam();
  if (c.content) dir_.WriteFile(c.name, c.content);
  YbStatus status(false);
  EXPECT_EQ(Module()->registerCatalog(c.name, &status), nullptr);
  EXPECT_FALSE(status.isOK(XMR_MSG_ERROR));
  std::vector<std::string> texts = Texts(status);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], c.firstMessage);
  // Whatever the cause, the second message is always YBMSG-4 naming the file and TEST.
  EXPECT_EQ(texts[1], "ERROR(YBMSG-4):  The message catalog file \"" + std::string(c.name) +
                          "\" was not registered for TEST.");
}

// "../good.xml" is refused by the name check before any read; in the parser cases the doubled
// period comes from a detail that ends with one and a message text that adds another.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogTest,
    ::testing::Values(
        BrokenCase{"missing.xml", nullptr, "ERROR(YBMSG-1):  Cannot open the message catalog file \"missing.xml\"."},
        BrokenCase{"../good.xml", nullptr, "ERROR(YBMSG-1):  Cannot open the message catalog file \"../good.xml\"."},
        BrokenCase{"other.xml", "<catalog prefix=\"OTHER\"/>",
                   "ERROR(YBMSG-3):  The message catalog file \"other.xml\" belongs to the catalog OTHER, not to TEST."},
        BrokenCase{"bad.xml", "<catalog prefix=\"TEST\">\n<message number=\"1\" type=\"error\"><text>x</text>",
                   "ERROR(YBMSG-2):  The message catalog file \"bad.xml\" is not valid at line 2: Premature end of "
                   "document.."},
        BrokenCase{"tag.xml", "<catalog prefix=\"TEST\">\n<message number=\"1\" type=\"error\">\n<text>x</txet>",
                   "ERROR(YBMSG-2):  The message catalog file \"tag.xml\" is not valid at line 3: Opening and ending "
                   "tag mismatch.."},
        BrokenCase{"twice.xml",
                   "<catalog prefix=\"TEST\">\n<message number=\"5\" type=\"error\"><text>a</text></message>\n"
                   "<message number=\"5\" type=\"error\"><text>b</text></message>\n</catalog>",
                   "ERROR(YBMSG-2):  The message catalog file \"twice.xml\" is not valid at line 3: message 5 is "
                   "defined twice."},
        BrokenCase{"type.xml", "<catalog prefix=\"TEST\"><message number=\"5\" type=\"fatal\"><text>a</text>"
                               "</message></catalog>",
                   "ERROR(YBMSG-2):  The message catalog file \"type.xml\" is not valid at line 1: message 5 has the "
                   "unknown type \"fatal\"."},
        BrokenCase{"number.xml", "<catalog prefix=\"TEST\"><message number=\"-5\" type=\"error\"><text>a</text>"
                                 "</message></catalog>",
                   "ERROR(YBMSG-2):  The message catalog file \"number.xml\" is not valid at line 1: the message "
                   "number \"-5\" is not a whole number from 1 to 4294967295."},
        BrokenCase{"notext.xml", "<catalog prefix=\"TEST\"><message number=\"5\" type=\"error\"/></catalog>",
                   "ERROR(YBMSG-2):  The message catalog file \"notext.xml\" is not valid at line 1: message 5 has "
                   "no <text>."}));

// After the second registration only the new file's messages exist: 10 is unknown and 11 is now an
// information message, shown as "INFO".
TEST_F(MessageLibraryTest, RegisteringAFileAgainReplacesItsMessages) {
  YbStatus status(false);
  Module()->registerCatalog("good.xml", &status);
  dir_.WriteFile("good.xml", "<catalog prefix=\"TEST\"><message number=\"11\" type=\"information\">"
                             "<text>Replaced.</text></message></catalog>");
  Module()->registerCatalog("good.xml", &status);
  YbStatus raised(false);
  EXPECT_EQ(raised.addMessage("TEST", 10, nullptr, nullptr), XMR_UNKNOWN_MESSAGE);
  raised.addMessage("TEST", 11, nullptr, nullptr);
  EXPECT_EQ(Texts(raised), std::vector<std::string>{"INFO(TEST-11):  Replaced."});
}

// CHILD has no catalogs of its own, so number 11 comes from its parent TEST, while the header
// shows the prefix that was asked for.
TEST_F(MessageLibraryTest, AChildModuleFallsBackToItsParent) {
  YbStatus status(false);
  Module()->registerCatalog("good.xml", &status);
  YbMessageManager::getInstance()->loadModule("CHILD", Module());
  YbStatus raised(false);
  EXPECT_EQ(raised.addMessage("CHILD", 11, nullptr, nullptr), XMR_SUCCESS);
  EXPECT_EQ(Texts(raised), std::vector<std::string>{"QUESTION(CHILD-11):  Continue?"});
}

// Calls shutdownMS first, so the outcome does not depend on tests that ran before; an empty
// product name is refused with -1.
TEST(MessageServiceTest, RaisesNothingWhileTheServiceIsDown) {
  YbMessageManager::shutdownMS();
  YbStatus status(false);
  EXPECT_EQ(status.addMessage("TEST", 1, nullptr, nullptr), XMR_NOT_INITIALIZED);
  EXPECT_EQ(YbNvsUtil::nvsUtilInit(""), -1);
}

// In "ERROR(A-1):  Body: more" the first colon is byte 10, "Body" starts at 13 after two spaces,
// the second colon is at 17, and the length is 23, or 24 once "!" is appended.
TEST(YbStringTest, FindsAndCutsByBytePosition) {
  YbString text("ERROR(A-1):  Body: more");
  EXPECT_EQ(text.find(":", 0, false), 10);
  EXPECT_EQ(text.find(":", 11, false), 17);
  EXPECT_EQ(text.find("body", 0, false), -1);
  EXPECT_EQ(text.find("body", 0, true), 13);
  EXPECT_EQ(text.find(":", 99, false), -1);
  YbString body;
  EXPECT_TRUE(text.substring(13, text.getLength(), body));
  EXPECT_STREQ(body, "Body: more");
  EXPECT_FALSE(text.substring(30, 40, body));
  EXPECT_STREQ(body.getChar(), "");
  text.append("!");
  EXPECT_EQ(text.getLength(), 24);
}

}  // namespace
