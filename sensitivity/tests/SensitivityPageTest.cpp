// The Sensitivity page of the Profile Settings sheet, opened with the
// sensitivity window active: Reset, the range check, OK and Cancel.

#include <gtest/gtest.h>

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

TEST_F(SensitivityPageTest, AVariationOutsideTheAllowedRangeIsRefusedWithTheRangeAndChangesNothing) {
  struct RangeCase {
    double minimum;
    double maximum;
    const char* text;
    bool accepted;
  };
  const RangeCase cases[] = {
      // The record's own range until the server gives one: anything but a negative number.
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "250", true},
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "-1", false},
      {corvant::model::kRangeFloor, corvant::model::kRangeCeiling, "lots", true},
      // The analysis server's range.
      {1e-6, 100, "2.5", true},
      {1e-6, 100, "0", false},
      {1e-6, 100, "101", false},
      {1e-6, 100, "lots", false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.text);
    Record().SetVariation("1");
    Record().SetVariationMin(c.minimum);
    Record().SetVariationMax(c.maximum);
    m_interaction.ClearShown();
    m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& run) {
      PageOf(run)->SetDlgItemText(CSensitivityPage::kVariationEdit, c.text);
    });
    if (!c.accepted) {
      m_interaction.QueueMessageBoxAnswer(IDOK);
      m_interaction.QueueDialogAnswer(IDCANCEL);
    }
    Command(ID_PROFILE_SETTINGS);
    EXPECT_EQ(Record().GetVariation(), c.accepted ? c.text : "1");
    ASSERT_EQ(m_interaction.MessageBoxes().size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      // The record's own range bounds nothing that a person types but the sign.
      const char* expected = c.minimum == corvant::model::kRangeFloor ? "Please enter a number of 0 or more."
                                                                      : "Please enter a value between";
      EXPECT_EQ(m_interaction.MessageBoxes()[0].text.find(expected), 0u) << m_interaction.MessageBoxes()[0].text;
    }
  }
}

}  // namespace
}  // namespace corvant::sensitivity::testing
