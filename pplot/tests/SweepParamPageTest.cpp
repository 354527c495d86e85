// The sweep limit as the settings page reads and writes it in the
// simulator's ini file.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>
#include <string>

#include "app/settings/CorvSheet.h"
#include "app/settings/ProfileSettings.h"
#include "app/settings/SweepLimit.h"
#include "platform/mfc/ModalRun.h"
#include "pplot/PPlotShared.h"
#include "pplot/SweepParamPage.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

using SweepParamPageTest = PPlotWindowTest;

TEST_F(SweepParamPageTest, ReadsTheLimitFromTheIniEveryTime) {
  struct Case {
    const char* line;
    int limit;
  } cases[] = {
      {"MAXIMUM PARAMETRIC SWEEPS=50\n", 50},
      {nullptr, 1000},
      {"MAXIMUM PARAMETRIC SWEEPS=-5\n", 1000},
      // No run, which every sweep would pass (kept before the page refused it).
      {"MAXIMUM PARAMETRIC SWEEPS=0\n", 1000},
  };
  for (const Case& c : cases) {
    SetIni(c.line);
    EXPECT_EQ(CSweepParamPage::GetInstance().GetMaxParametricSweeps(), c.limit) << (c.line ? c.line : "no key");
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SweepParamPageTest, AMissingIniIsSaidOncePerRunAndGivesTheDefault) {
  RemoveIni();
  m_interaction.QueueMessageBoxAnswer(IDOK);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CSweepParamPage::GetInstance().GetMaxParametricSweeps(), 1000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("1000"), std::string::npos);
  EXPECT_FALSE(corvant::app::WriteSweepLimit(5));
}

CSweepParamPage& SweepPageOf(platform::ModalDialog& run) {
  auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, mfc::ModalWindow(run));
  auto* page = sheet ? DYNAMIC_DOWNCAST(CSweepParamPage, sheet->GetActivePage()) : nullptr;
  EXPECT_NE(page, nullptr);
  return *page;
}

// The limit typed into its field as a person types it: the field's text
// picked, Backspace, then the keys one by one.
void TypeLimit(CSweepParamPage& page, const std::string& text) {
  QWidget* field = page.GetDlgItem(CSweepParamPage::kLimitId)->GetWidget();
  ASSERT_NE(field, nullptr);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  for (char c : text) QTest::keyClicks(field, QString(QChar(c)));
}

std::string Shown(CSweepParamPage& page) {
  CString text;
  page.GetDlgItemText(CSweepParamPage::kLimitId, text);
  return text.str();
}

class SweepParamSheetTest : public PPlotWindowTest {
 protected:
  SweepParamSheetTest() { m_pDocument = Open(WriteFile("design.qxp", "saved")); }

  // Opens the sheet on the page, lets the action edit it, and ends the sheet so.
  void Edit(const std::function<void(CSweepParamPage&)>& action, int answer) {
    m_interaction.QueueDialogAnswer(answer, [&](platform::ModalDialog& run) { action(SweepPageOf(run)); });
    corvant::app::ShowProfileSettings(m_pFrame, Manager(), corvant::app::SettingsPageSlot::Sweep);
  }
};

TEST_F(SweepParamSheetTest, ShowsTheLimitAndWritesItOnOk) {
  SetIni("MAXIMUM PARAMETRIC SWEEPS=50\n");
  Edit(
      [](CSweepParamPage& page) {
        EXPECT_EQ(Shown(page), "50");
        EXPECT_FALSE(page.GetDlgItem(CSweepParamPage::kResetId)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(CSweepParamPage::kMultipleCoresId)->IsWindowVisible());
        page.SetDlgItemText(CSweepParamPage::kLimitId, "1");
      },
      IDOK);
  EXPECT_EQ(corvant::app::ReadSweepLimit(), 1) << "one run is the least limit";
  EXPECT_EQ(CSweepParamPage::GetInstance().GetLimit(), 1);
}

TEST_F(SweepParamSheetTest, ResetShowsTheDefaultAndWritesNothingBeforeOk) {
  SetIni("MAXIMUM PARAMETRIC SWEEPS=50\n");
  Edit(
      [](CSweepParamPage& page) {
        page.RestoreDefaults();
        EXPECT_EQ(Shown(page), "1000");
        EXPECT_EQ(corvant::app::ReadSweepLimit(), 50);
      },
      IDCANCEL);
  EXPECT_EQ(corvant::app::ReadSweepLimit(), 50);
}

// A limit that is no whole number of runs from 1 up is refused, 0 among
// them, which would refuse every sweep: a text the number rule cannot read
// ("40%" would be 40, "0,3" 3 or 0) in the same words as a number outside
// the range, naming the field and the text as typed by the keys; the sheet
// stays open on it and nothing is written.
TEST_F(SweepParamSheetTest, ALimitThatIsNoWholeNumberOfRunsIsRefusedAndNotWritten) {
  for (const char* typed : {"-3", "-0.5", "800m", "0", "40%", "abc", "0,3", ""}) {
    SCOPED_TRACE(std::string("typed \"") + typed + "\"");
    SetIni("MAXIMUM PARAMETRIC SWEEPS=50\n");
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);
    m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& run) {
      CSweepParamPage& page = SweepPageOf(run);
      TypeLimit(page, typed);
      EXPECT_EQ(Shown(page), typed) << "the field shows what was typed";
    });
    // The sheet stays open on the refused limit, until Cancel.
    m_interaction.QueueDialogAnswer(IDCANCEL);
    corvant::app::ShowProfileSettings(m_pFrame, Manager(), corvant::app::SettingsPageSlot::Sweep);
    EXPECT_EQ(corvant::app::ReadSweepLimit(), 50);
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string said =
        *typed ? std::string(typed) + " is not a whole number of 1 or more, so it was not taken: type a whole number "
                                      "of 1 or more, with no decimal point, comma, unit or percent sign."
               : "Nothing is typed, so nothing was taken: type a whole number of 1 or more.";
    EXPECT_EQ(Boxes().back(), "Maximum Number of Parametric Sweeps: " + said);
  }
}

TEST_F(SweepParamSheetTest, ALimitWithAnEngineeringSuffixIsTaken) {
  SetIni("MAXIMUM PARAMETRIC SWEEPS=50\n");
  Edit([](CSweepParamPage& page) { page.SetDlgItemText(CSweepParamPage::kLimitId, "2k"); }, IDOK);
  EXPECT_EQ(corvant::app::ReadSweepLimit(), 2000);
}

}  // namespace
}  // namespace corvant::pplot::testing
