// The Sensitivity page of the Profile Settings sheet, opened with the
// sensitivity window active: Reset, the range check, OK and Cancel.

#include <gtest/gtest.h>

#include <string>

#include "app/settings/CorvSheet.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/ModalRun.h"
#include "platform/win32/ModalDialog.h"
#include "sensitivity/SensitivityPage.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

constexpr UINT ID_PROFILE_SETTINGS = 324;

class SensitivityPageTest : public SensitivityTest {
 protected:
  void SetUp() override { ASSERT_NE(OpenWindow(), nullptr); }
  CQXSensitivitySettings& Record() { return Manager()->GetSensitivitySettings(); }
  // The page on top of the sheet the command opened.
  static CSensitivityPage* PageOf(corvant::platform::ModalDialog& run) {
    auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, corvant::mfc::ModalWindow(run));
    return sheet ? dynamic_cast<CSensitivityPage*>(sheet->GetActivePage()) : nullptr;
  }
  static std::string Variation(CSensitivityPage& page) {
    CString text;
    page.GetDlgItemText(CSensitivityPage::kVariationEdit, text);
    return text.str();
  }
};

TEST_F(SensitivityPageTest, ResetShowsFortyAtOnceButTheRecordChangesOnlyWithOk) {
  Record().SetVariation("1");
  std::string shown;
  std::string reset;
  m_interaction.QueueDialogAnswer(IDCANCEL, [&](corvant::platform::ModalDialog& run) {
    CSensitivityPage* page = PageOf(run);
    ASSERT_NE(page, nullptr) << "the sheet opens on the page of the active window";
    shown = Variation(*page);
    corvant::mfc::PressButton(*DYNAMIC_DOWNCAST(CCorvSheet, corvant::mfc::ModalWindow(run)), CCorvSheet::kResetId);
    reset = Variation(*page);
  });
  Command(ID_PROFILE_SETTINGS);
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(reset, "40");
  EXPECT_EQ(Record().GetVariation(), "1") << "cancelled";

  m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& run) {
    corvant::mfc::PressButton(*DYNAMIC_DOWNCAST(CCorvSheet, corvant::mfc::ModalWindow(run)), CCorvSheet::kResetId);
  });
  Command(ID_PROFILE_SETTINGS);
  EXPECT_EQ(Record().GetVariation(), "40");
}

// A variation outside the range is refused with the range, and so is one
// the number rule cannot read ("0,3" would pass as 0), in one message that
// names the field and the text. The variation is a percentage, which "40%"
// says as the analysis reads it.
TEST_F(SensitivityPageTest, AVariationOutsideTheAllowedRangeIsRefusedWithTheRangeAndChangesNothing) {
  enum class Answer { Taken, Refused };
  struct RangeCase {
    double minimum;
    double maximum;
    const char* text;
    Answer answer;
  };
  const RangeCase cases[] = {
      // The record's own range until the server gives one: any number but a negative one.
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "250", Answer::Taken},
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "-1", Answer::Refused},
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "lots", Answer::Refused},
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "0,3", Answer::Refused},
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "800m", Answer::Taken},
      // The analysis server's range.
      {1e-6, 100, "2.5", Answer::Taken},
      {1e-6, 100, "0", Answer::Refused},
      {1e-6, 100, "101", Answer::Refused},
      {1e-6, 100, "-0.5", Answer::Refused},
      {1e-6, 100, "lots", Answer::Refused},
      {1e-6, 100, "40%", Answer::Taken},
      {1e-6, 100, "400%", Answer::Refused},
      {1e-6, 100, "4%0", Answer::Refused},
      {1e-6, 100, "0,3", Answer::Refused},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.text);
    const bool accepted = c.answer == Answer::Taken;
    Record().SetVariation("1");
    Record().SetVariationMin(c.minimum);
    Record().SetVariationMax(c.maximum);
    m_interaction.ClearShown();
    m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& run) {
      PageOf(run)->SetDlgItemText(CSensitivityPage::kVariationEdit, c.text);
    });
    if (!accepted) {
      m_interaction.QueueMessageBoxAnswer(IDOK);
      m_interaction.QueueDialogAnswer(IDCANCEL);
    }
    Command(ID_PROFILE_SETTINGS);
    EXPECT_EQ(Record().GetVariation(), accepted ? c.text : "1");
    ASSERT_EQ(m_interaction.MessageBoxes().size(), accepted ? 0u : 1u);
    if (!accepted) {
      // The record's own range bounds nothing that a person types but the sign.
      const std::string range = c.minimum == corvant::model::kRangeFloor ? "of 0 or more" : "from 1e-06 to 100";
      EXPECT_EQ(m_interaction.MessageBoxes()[0].text,
                std::string("Sensitivity Variation (in %): ") + c.text + " is not a number " + range +
                    ", so it was not taken: type a number " + range +
                    ", with a decimal point, not a comma, and no unit.");
    }
  }
}

}  // namespace
}  // namespace corvant::sensitivity::testing
