/*
 * Checks ReportHelpSystemError, which turns a help-system error code into a common-catalog message
 * shown in an error box captioned "Help". Codes 0 to 21 each have a fixed message, and any other
 * code shows 11023 with the code filled in. The call returns true only for code 0. The Report
 * helper queues the answer, records the returned value and clears the shown boxes, so each call
 * inspects only its own box.
 */
#include "messages/HelpSystemError.h"

#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "messages/tests/MessageTestSupport.h"

namespace corvant::messages::testing {
namespace {

class HelpSystemErrorTest : public MessageTest {
 protected:
  // Reports the code and returns what the box showed.
  platform::MessageBoxRequest Report(int code, bool expected) {
    interaction_.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(ReportHelpSystemError(code), expected) << code;
    EXPECT_FALSE(interaction_.MessageBoxes().empty());
    // back() takes the last box, which is the help error even when a catalog failure box came
    // before it.
    platform::MessageBoxRequest shown = interaction_.MessageBoxes().back();
    interaction_.ClearShown();
    return shown;
  }
  std::string Text(unsigned long number) {
    std::string text;
    // Fetches the same full text the box should show, for comparison.
    GetCatalogMessageText(text, kCommonCatalog, number);
    return text;
  }
};

TEST_F(HelpSystemErrorTest, EachKnownCodeShowsItsCommonCatalogMessage) {
  // Indexed by error code: code 0 shows 11022, code 1 shows 11004, code 2 shows 11001 and so on,
  // so the order is not numeric.
  constexpr unsigned long kMessages[] = {11022, 11004, 11001, 11003, 11005, 11006, 11002, 11007,
                                         11008, 11009, 11010, 11011, 11018, 11012, 11013, 11014,
                                         11015, 11016, 11017, 11019, 11021, 11020};
  for (int code = 0; code < 22; ++code) {
    // Only code 0 counts as success, even though its box is still shown.
    platform::MessageBoxRequest shown = Report(code, code == 0);
    EXPECT_EQ(shown.text, Text(kMessages[code])) << code;
    EXPECT_EQ(shown.caption, "Help");
    EXPECT_EQ(shown.style, MB_ICONERROR);
  }
}

TEST_F(HelpSystemErrorTest, AnyOtherCodeShowsItsNumber) {
  // 22 is the first code past the table; negative codes take the same path.
  EXPECT_EQ(Report(22, false).text, "ERROR(ZKGENRL-11023):  The help system reported error 22.");
  EXPECT_EQ(Report(-5, false).text, "ERROR(ZKGENRL-11023):  The help system reported error -5.");
}

TEST_F(HelpSystemErrorTest, AMissingCatalogStillShowsTheBoxEmpty) {
  corvant::testing::TempDir empty;
  UseCatalogs(empty.Path());
  interaction_.QueueMessageBoxAnswer(IDOK);  // the catalog's registration failure
  // Without catalogs the box is still shown, with empty text, and the report returns false.
  EXPECT_EQ(Report(3, false).text, "");
}

}  // namespace
}  // namespace corvant::messages::testing
