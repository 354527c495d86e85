// The measurements of the sensitivity window cut, copied and pasted with
// Ctrl+X, Ctrl+C and Ctrl+V on the filter example over the real server: a
// cut measurement pasted on a row picked by its header comes in before it,
// the picked one kept, and Ctrl+S saves what the grid shows; a measurement
// the grid lists already is refused with a message.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "app/manager/CorvantManager.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "sensitivity/RegisterSensitivity.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using corvant::app::testing::ClipboardKey;
using corvant::app::testing::PressClipboardKey;
using corvant::app::testing::SelectRowByItsHeader;
using Specs = CSensitivitySpecificationsView;

// Runs on the real server with the filter example copied into the sandbox, unlike the fake-backed
// SensitivityTest.
class SensitivityGridClipboardTest : public corvant::app::testing::AppTest {
 protected:
  SensitivityGridClipboardTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    // The fake is uninstalled so the opened profile is served and checked by the real analysis
    // server.
    m_fake.Uninstall();
    RegisterSensitivity();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }

  Specs& OpenSpecifications() {
    m_pDocument = Open(PathOf("sallen_key/sallen_key.qxp"));
    EXPECT_NE(m_pDocument, nullptr);
    EXPECT_TRUE(m_pDocument->ShowSensitivityFrame(SW_SHOW));
    Pump();
    auto* window = dynamic_cast<CSensitivitySplitterFrame*>(m_pDocument->GetSensitivityFrame());
    EXPECT_NE(window, nullptr);
    // Messages shown while opening are forgotten, so later MessageBoxes() checks count only what
    // the clipboard keys bring up.
    m_interaction.ClearShown();
    return *window->GetSpecificationsView();
  }

  // The row is picked by its header before the key, and the pump lets the command finish before
  // the caller looks at the grid.
  void PressOnRow(Specs& view, ROWCOL row, ClipboardKey key) {
    ASSERT_TRUE(SelectRowByItsHeader(view, row));
    PressClipboardKey(key);
    Pump();
  }

  CCorvantDoc* m_pDocument = nullptr;
  corvant::testing::ScopedEnvironment m_environment;
};

TEST_F(SensitivityGridClipboardTest, ACutMeasurementPastedOnAPickedRowComesInBeforeIt) {
  Specs& specifications = OpenSpecifications();
  const std::vector<std::string> names = Rows(specifications, {Specs::kMeasurementColumn});
  ASSERT_EQ(names.size(), 2u);
  const std::vector<std::string> settings =
      Rows(specifications, {Specs::kOnOffColumn, Specs::kProfileColumn, Specs::kMeasurementColumn});

  // With two rows, cutting row 2 leaves only names[0]; pasting on row 1 puts the cut row before
  // it, giving names[1], names[0].
  PressOnRow(specifications, 2, ClipboardKey::Cut);
  ASSERT_EQ(Rows(specifications, {Specs::kMeasurementColumn}), std::vector<std::string>{names[0]});
  EXPECT_TRUE(corvant::app::testing::IsPasteOffered(specifications)) << "what was cut can be pasted back";
  PressOnRow(specifications, 1, ClipboardKey::Paste);

  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(Rows(specifications, {Specs::kMeasurementColumn}), (std::vector<std::string>{names[1], names[0]}));
  // The on/off and profile cells must travel with their measurement, not stay in place.
  EXPECT_EQ(Rows(specifications, {Specs::kOnOffColumn, Specs::kProfileColumn, Specs::kMeasurementColumn}),
            (std::vector<std::string>{settings[1], settings[0]}));
  EXPECT_TRUE(corvant::app::testing::NothingPastLastTitledColumn(specifications, 2));
  EXPECT_TRUE(m_pDocument->IsModified());

  ASSERT_TRUE(SelectRowByItsHeader(specifications, 1));
  // Ctrl+S must clear the modified flag, and reopening after the close reads the order back from
  // the saved file.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  Pump();
  EXPECT_FALSE(m_pDocument->IsModified());
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  EXPECT_EQ(Rows(OpenSpecifications(), {Specs::kMeasurementColumn}), (std::vector<std::string>{names[1], names[0]}));
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
}

TEST_F(SensitivityGridClipboardTest, AMeasurementItListsAlreadyIsRefusedWithAMessage) {
  Specs& specifications = OpenSpecifications();
  const std::vector<std::string> before = Rows(specifications, {Specs::kMeasurementColumn});
  PressOnRow(specifications, 1, ClipboardKey::Copy);
  // The answer is queued before the paste because the refusal box is shown while the paste is
  // being handled.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  PressOnRow(specifications, 2, ClipboardKey::Paste);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("already in this grid"), std::string::npos);
  // A refused paste leaves both the rows and the modified flag as they were.
  EXPECT_EQ(Rows(specifications, {Specs::kMeasurementColumn}), before);
  EXPECT_FALSE(m_pDocument->IsModified());
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
}

// A row copied in another design's window is checked against this design
// as a typed row is: the filter's corner on response.sim, a profile the
// amplifier has not, is not pasted into the amplifier, and is named.
TEST_F(SensitivityGridClipboardTest, ARowOfAnotherDesignIsNotPastedAndIsNamed) {
  Specs& filter = OpenSpecifications();
  // The copied row must outlast the filter document, which is closed before the amplifier opens.
  PressOnRow(filter, 1, ClipboardKey::Copy);
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();

  corvant::testing::CopyExample("ce_amplifier", m_dir / "ce_amplifier");
  m_pDocument = Open(PathOf("ce_amplifier/ce_amplifier.qxp"));
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowSensitivityFrame(SW_SHOW));
  Pump();
  Specs& amplifier = *dynamic_cast<CSensitivitySplitterFrame*>(m_pDocument->GetSensitivityFrame())->GetSpecificationsView();
  const std::vector<std::string> before =
      Rows(amplifier, {Specs::kOnOffColumn, Specs::kProfileColumn, Specs::kMeasurementColumn});
  // Cleared again so that only the paste's refusal is counted, not anything shown while opening
  // the amplifier.
  m_interaction.ClearShown();
  m_interaction.QueueMessageBoxAnswer(IDOK);
  PressOnRow(amplifier, 1, ClipboardKey::Paste);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  // The refusal names the offending profile together with its reason.
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("response.sim (this design has no such simulation profile)"),
            std::string::npos)
      << m_interaction.MessageBoxes()[0].text;
  EXPECT_EQ(Rows(amplifier, {Specs::kOnOffColumn, Specs::kProfileColumn, Specs::kMeasurementColumn}), before);
  EXPECT_FALSE(m_pDocument->IsModified());
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
}

}  // namespace
}  // namespace corvant::sensitivity::testing
