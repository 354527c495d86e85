// The Monte Carlo page of the profile settings: its bounds, Reset, OK and
// Cancel, and the multiple-cores flag it does not offer.

#include <string>

#include "app/settings/CorvSheet.h"
#include "app/settings/ProfileSettings.h"
#include "montecarlo/MonteCarloPage.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/mfc/DialogFrame.h"

namespace corvant::montecarlo::testing {
namespace {

using corvant::app::SettingsPageSlot;

class MonteCarloPageTest : public MonteCarloWindowTest {
 protected:
  MonteCarloPageTest() {
    m_pDocument = Open(WriteFile("design.qxp", "saved"));
    CQXMonteCarloSettings& settings = Manager()->GetMonteCarloSettings();
    settings.SetRuns("100");
    settings.SetStartingRun("3");
    settings.SetSeed("7");
    settings.SetBins("20");
    settings.SetMultipleCores(0);
  }

  static CMonteCarloPage& PageOf(platform::ModalDialog& run) {
    auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, mfc::ModalWindow(run));
    auto* page = sheet ? DYNAMIC_DOWNCAST(CMonteCarloPage, sheet->GetActivePage()) : nullptr;
    EXPECT_NE(page, nullptr);
    return *page;
  }
  static std::string Text(CMonteCarloPage& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text.str();
  }
  // Opens the sheet on the page, lets the action edit it, and ends the sheet so.
  INT_PTR Edit(const std::function<void(CMonteCarloPage&)>& action, int answer) {
    m_interaction.QueueDialogAnswer(answer, [&](platform::ModalDialog& run) { action(PageOf(run)); });
    return corvant::app::ShowProfileSettings(m_pFrame, Manager(), SettingsPageSlot::MonteCarlo);
  }
  const CQXMonteCarloSettings& Settings() { return Manager()->GetMonteCarloSettings(); }
};

TEST_F(MonteCarloPageTest, ShowsTheSettingsAndWritesThemBackOnOk) {
  Edit(
      [](CMonteCarloPage& page) {
        EXPECT_EQ(Text(page, CMonteCarloPage::kRunsId), "100");
        EXPECT_EQ(Text(page, CMonteCarloPage::kStartingRunId), "3");
        EXPECT_EQ(Text(page, CMonteCarloPage::kSeedId), "7");
        EXPECT_EQ(Text(page, CMonteCarloPage::kBinsId), "20");
        EXPECT_FALSE(page.GetDlgItem(CMonteCarloPage::kMultipleCoresId)->IsWindowVisible());
        page.SetDlgItemText(CMonteCarloPage::kRunsId, "1k");
        page.SetDlgItemText(CMonteCarloPage::kBinsId, "0");
      },
      IDOK);
  EXPECT_EQ(Settings().GetRuns(), "1k");
  EXPECT_EQ(Settings().GetBins(), "0");
  EXPECT_EQ(Settings().GetSeed(), "7");
  EXPECT_EQ(Settings().GetMultipleCores(), 0) << "the hidden flag passes through";
}

TEST_F(MonteCarloPageTest, CancelKeepsTheSettingsAfterEditsAndReset) {
  Edit(
      [](CMonteCarloPage& page) {
        page.SetDlgItemText(CMonteCarloPage::kSeedId, "99");
        page.RestoreDefaults();
      },
      IDCANCEL);
  EXPECT_EQ(Settings().GetRuns(), "100");
  EXPECT_EQ(Settings().GetSeed(), "7");
}

TEST_F(MonteCarloPageTest, ResetShowsTheDefaultsOfAllFourTexts) {
  Edit(
      [](CMonteCarloPage& page) {
        page.RestoreDefaults();
        EXPECT_EQ(Text(page, CMonteCarloPage::kRunsId), "10");
        EXPECT_EQ(Text(page, CMonteCarloPage::kStartingRunId), "1");
        EXPECT_EQ(Text(page, CMonteCarloPage::kSeedId), "1");
        EXPECT_EQ(Text(page, CMonteCarloPage::kBinsId), "10");
      },
      IDOK);
  EXPECT_EQ(Settings().GetRuns(), "10");
  EXPECT_EQ(Settings().GetStartingRun(), "1");
  EXPECT_EQ(Settings().GetSeed(), "1");
  EXPECT_EQ(Settings().GetBins(), "10");
}

// A count's refusal as the page says it, the field named by its label.
std::string CountRefusal(int id, const std::string& text) {
  const char* field = id == CMonteCarloPage::kRunsId           ? "Number of Runs"
                      : id == CMonteCarloPage::kStartingRunId ? "Starting Run Number"
                      : id == CMonteCarloPage::kSeedId        ? "Random Seed Value"
                                                              : "Number of Bins";
  return std::string(field) + ": " + text +
         " is not a whole number of 0 or more, so it was not taken: type a whole number of 0 or more, with no "
         "decimal point, comma, unit or percent sign.";
}

// Every field is a count. Within the record's bounds (the default ones reach
// from the negative smallest normal number up), a negative number or one
// with a fraction is refused with the range message, which names the field
// and the text, and keeps the page open; 0 passes.
TEST_F(MonteCarloPageTest, AValueOutsideItsBoundsIsRefused) {
  struct Case {
    int id;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{CMonteCarloPage::kRunsId, "-1", false},
                        {CMonteCarloPage::kRunsId, "0", true},
                        {CMonteCarloPage::kSeedId, "-2.2u", false},
                        {CMonteCarloPage::kBinsId, "2.2u", false},
                        {CMonteCarloPage::kRunsId, "2.5", false},
                        {CMonteCarloPage::kRunsId, "2k", true},
                        {CMonteCarloPage::kStartingRunId, "-5", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_interaction.ClearShown();
    bool refused = false;
    Edit(
        [&](CMonteCarloPage& page) {
          page.SetDlgItemText(c.id, c.text);
          if (!c.accepted) m_interaction.QueueMessageBoxAnswer(IDOK);
          refused = !page.UpdateData(TRUE);
        },
        IDCANCEL);
    EXPECT_EQ(refused, !c.accepted);
    if (!c.accepted) {
      ASSERT_FALSE(m_interaction.MessageBoxes().empty());
      EXPECT_EQ(m_interaction.MessageBoxes().back().text, CountRefusal(c.id, c.text));
    }
  }
}

// Every count of the page reads a typed text by the number rule: a text it
// cannot read ("40%" would count 40, "0,3" 0) is refused in the one message
// of a count, naming the field and the text, as "-0.5" and "800m" are,
// numbers but no count; none suggests a number with a fraction.
TEST_F(MonteCarloPageTest, ATextThatIsNoCountIsRefusedByFieldAndText) {
  for (int id : {CMonteCarloPage::kRunsId, CMonteCarloPage::kSeedId, CMonteCarloPage::kStartingRunId,
                 CMonteCarloPage::kBinsId}) {
    for (const char* typed : {"40%", "abc", "0,3", "-0.5", "800m"}) {
      SCOPED_TRACE(std::to_string(id) + " " + typed);
      m_interaction.ClearShown();
      bool refused = false;
      Edit(
          [&](CMonteCarloPage& page) {
            page.SetDlgItemText(id, typed);
            m_interaction.QueueMessageBoxAnswer(IDOK);
            refused = !page.UpdateData(TRUE);
          },
          IDCANCEL);
      EXPECT_TRUE(refused);
      ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
      EXPECT_EQ(m_interaction.MessageBoxes().back().text, CountRefusal(id, typed));
    }
  }
}

TEST_F(MonteCarloPageTest, AMultipleCoresFlagThatIsSetStaysSet) {
  Manager()->GetMonteCarloSettings().SetMultipleCores(1);
  Edit([](CMonteCarloPage&) {}, IDOK);
  EXPECT_EQ(Settings().GetMultipleCores(), 1);
}

TEST(MonteCarloPage, APageWithoutSettingsWritesNothingBack) {
  CMonteCarloPage page;
  EXPECT_EQ(page.GetTemplateId(), CMonteCarloPage::kTemplateId);
  EXPECT_TRUE(page.WorkingCopy().GetRuns().IsEmpty());
}

}  // namespace
}  // namespace corvant::montecarlo::testing
