// The Optimizer page of Profile Settings, opened from the main window on an
// open profile: the engines and curve-fit modes it shows and stores, the
// options dialogs it shows inside itself, OK, Cancel and Reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "optimizer/settings/OptimizerDeviceRangeDlg.h"
#include "optimizer/settings/OptimizerDiscreteDlg.h"
#include "optimizer/settings/OptimizerLSQDlg.h"
#include "optimizer/settings/OptimizerLSQModifiedDlg.h"
#include "optimizer/settings/OptimizerRandomDlg.h"
#include "optimizer/settings/OptimizerSimAnnealDlg.h"
#include "optimizer/tests/OptimizerSettingsFixture.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/ModalRun.h"
#include "platform/win32/ModalDialog.h"

namespace corvant::optimizer::testing {
namespace {

// Each description is compared whole against the page's kEngineText control, so a change of
// wording on the page fails the first two tests.
constexpr const char* kLsqText =
    "The LSQ Engine uses a gradient-based algorithm which optimizes a circuit through a series of incremental "
    "adjustments towards a goal.";
constexpr const char* kModifiedText =
    "The Modified LSQ Engine sometimes runs faster than the LSQ Engine because it runs a reduced number of "
    "incremental adjustments towards a goal.";
constexpr const char* kRandomText = "The Random Engine randomly picks values within the specified range.";
constexpr const char* kDiscreteText =
    "The Discrete Engine is used at the end of the optimization cycle to round off component values to "
    "commercially available values.";

// SetUp opens a profile before every test, so Record() is the open profile's optimizer settings,
// and every WithOptimizerPage call reads from it and writes back to it.
class OptimizerPageTest : public OptimizerSettingsTest {
 protected:
  void SetUp() override { OpenProfile(); }

  // Some options of every engine, none of them a default.
  void FillRecord() {
    // Each value differs from the defaults the Reset and default tests expect, so those tests can
    // tell a reset or untouched option from one that was stored.
    CQXOptimizerSettings& record = Record();
    record.GetLSQModifiedSettings().GetDelta() = "3%";
    record.GetLSQModifiedSettings().GetMaxIters() = "7";
    record.GetLSQModifiedSettings().GetCutback() = "0.5";
    record.GetLSQModifiedSettings().GetThreshold() = "1m";
    record.GetLSQModifiedSettings().SetOneGoalMode(CQXOptimizerLSQModifiedSettings::MINIMIZE);
    record.GetRandomSettings().GetNumSteps() = "4";
    record.GetRandomSettings().GetNumRuns() = "40";
    record.GetRandomSettings().GetReplayBest() = "2";
    record.GetRandomSettings().GetRandomSeed() = "99";
    // The file, alias and part type go into three parallel lists, one entry each; the Reset test
    // reads their sizes, 1 before a Discrete reset and 0 after.
    record.GetDiscreteSettings().GetTableFiles().Add("/lib/e24.table");
    record.GetDiscreteSettings().GetTableAliases().Add("E24");
    record.GetDiscreteSettings().GetPartTypes().Add("Resistance");
    // "8" must survive a reset of the Discrete engine and give way to the default only when
    // Simulated Annealing is the engine reset.
    record.GetSimAnnealSettings().SetMovesPerTemperatureFactor("8");
    // Legacy is not Reference Only, which a Reset restores, so a reset mode can be told from a
    // stored one.
    record.SetCurveFitErrorMode(QX_CURVEFIT_LEGACY);
  }
};

// What a user finds on the page for each stored engine, and what OK stores
// when the engine choice was left alone.
TEST_F(OptimizerPageTest, AStoredEngineIsShownAndKeptWhenTheChoiceIsLeftAlone) {
  // One row per engine: the stored engine number, the combo entry it shows, the description text
  // and the template of the options dialog expected inside the page.
  struct EngineCase {
    int stored;
    const char* entry;
    const char* description;
    UINT shownTemplate;  // 0: no options dialog
  };
  // Simulated Annealing is expected with an empty description text, unlike the other four engines.
  const EngineCase cases[] = {
      {QX_ENGINE_LSQ, "LSQ", kLsqText, COptimizerLSQDlg::kTemplateId},
      {QX_ENGINE_MODIFIED_LSQ, "Modified LSQ", kModifiedText, COptimizerLSQModifiedDlg::kTemplateId},
      {QX_ENGINE_RANDOM, "Random", kRandomText, COptimizerRandomDlg::kTemplateId},
      {QX_ENGINE_DISCRETE, "Discrete", kDiscreteText, COptimizerDiscreteDlg::kTemplateId},
      {QX_ENGINE_SIM_ANNEAL, "Simulated Annealing", "", COptimizerSimAnnealDlg::kTemplateId},
  };
  // Every case opens a fresh sheet and ends it with OK, then checks what OK left in the record.
  for (const EngineCase& c : cases) {
    SCOPED_TRACE(c.stored);
    Record().SetEngine(c.stored);
    WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet&) {
      EXPECT_EQ(Picked(page, COptimizerPage::kEngineCombo), c.entry);
      EXPECT_EQ(TextOf(page, COptimizerPage::kEngineText), c.description);
      COptimizerChildDlg* shown = page.GetShownChild();
      // A missing child is read as 0, so an engine without an options dialog would be compared
      // against a template of 0.
      EXPECT_EQ(shown ? shown->m_nIDHelp : 0u, c.shownTemplate);
      // The sheet itself need not be on screen while the test acts on it.
      if (shown) {
        // Only the WS_VISIBLE style bit is tested, which can be set on the child while its parent
        // sheet stays hidden.
        EXPECT_TRUE(shown->GetStyle() & WS_VISIBLE);
      }
    });
    // OK with the engine left alone stores the same engine back.
    EXPECT_EQ(Record().GetEngine(), c.stored);
  }
}

TEST_F(OptimizerPageTest, TheEnginePickedIsStoredAndNamedByItsEntry) {
  struct PickCase {
    const char* entry;
    int engine;
    const char* description;
  };
  const PickCase cases[] = {{"Random", QX_ENGINE_RANDOM, kRandomText},
                            {"Discrete", QX_ENGINE_DISCRETE, kDiscreteText},
                            {"Modified LSQ", QX_ENGINE_MODIFIED_LSQ, kModifiedText}};
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each case starts from LSQ, so every entry picked is a real change of engine.
    Record().SetEngine(QX_ENGINE_LSQ);
    WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet&) {
      Pick(page, COptimizerPage::kEngineCombo, c.entry);
      EXPECT_EQ(page.GetSelectedEngine(), c.engine);
      EXPECT_EQ(TextOf(page, COptimizerPage::kEngineText), c.description);
      // Picking an entry swaps the shown options dialog for that engine's own child.
      EXPECT_EQ(page.GetShownChild(), page.GetChild(c.engine));
    });
    EXPECT_EQ(Record().GetEngine(), c.engine);
  }
  // Under Cancel, GetEngine already reports the engine just picked, while GetSelectedEngine gave
  // the stored one before the pick.
  Record().SetEngine(QX_ENGINE_SIM_ANNEAL);
  WithOptimizerPage(IDCANCEL, [&](COptimizerPage& page, CCorvSheet&) {
    EXPECT_EQ(page.GetSelectedEngine(), QX_ENGINE_SIM_ANNEAL);
    Pick(page, COptimizerPage::kEngineCombo, "Discrete");
    EXPECT_EQ(page.GetEngine(), QX_ENGINE_DISCRETE);
  });
}

// The nested loops open the page 16 times: each of the 4 stored modes is shown, then each of the 4
// modes is picked and stored by OK.
TEST_F(OptimizerPageTest, CurveFitModesAreOfferedInOrderAndStoredByName) {
  struct ModeCase {
    const char* entry;
    int mode;
    const char* description;
  };
  const ModeCase cases[] = {
      {"Reference Only", QX_CURVEFIT_REFERENCE_ONLY, "Uses only reference file data points for error calculation."},
      {"Simulation Also", QX_CURVEFIT_SIMULATION_ALSO,
       "Uses simulation and reference file data points alike for error calculation."},
      {"Weight Reference", QX_CURVEFIT_WEIGHT_REFERENCE,
       "Uses simulation and weighted reference file data points for error calculation."},
      {"Legacy", QX_CURVEFIT_LEGACY, "Uses each reference file data point as a goal, Limited to 250 points."},
  };
  for (const ModeCase& shown : cases) {
    for (const ModeCase& picked : cases) {
      SCOPED_TRACE(std::string(shown.entry) + " to " + picked.entry);
      Record().SetCurveFitErrorMode(shown.mode);
      WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet&) {
        auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(COptimizerPage::kCurveFitCombo));
        // ASSERT_EQ ends the lambda when the count is not 4, so the index loop below never reads
        // past the list.
        ASSERT_EQ(combo->GetCount(), 4);
        for (int index = 0; index < 4; ++index) {
          CString entry;
          combo->GetLBText(index, entry);
          // The combo's order must match the order of the cases array, entry by entry.
          EXPECT_EQ(entry, cases[index].entry);
        }
        EXPECT_EQ(Picked(page, COptimizerPage::kCurveFitCombo), shown.entry);
        EXPECT_EQ(TextOf(page, COptimizerPage::kCurveFitText), shown.description);
        Pick(page, COptimizerPage::kCurveFitCombo, picked.entry);
        EXPECT_EQ(page.GetSelectedCurveFitMode(), picked.mode);
        EXPECT_EQ(TextOf(page, COptimizerPage::kCurveFitText), picked.description);
      });
      // The picked mode, not the shown one, is what OK writes to the record.
      EXPECT_EQ(Record().GetCurveFitErrorMode(), picked.mode);
    }
  }
}

TEST_F(OptimizerPageTest, CancelLeavesTheRecordAsItWas) {
  FillRecord();
  Record().SetEngine(QX_ENGINE_MODIFIED_LSQ);
  // The copy holds the filled values, so the checks below compare against what was stored before
  // the page opened.
  const CQXOptimizerSettings before = Record();
  WithOptimizerPage(IDCANCEL, [&](COptimizerPage& page, CCorvSheet&) {
    // Edits are made in three engines' dialogs in turn, so Cancel has to drop changes in dialogs
    // that are no longer shown.
    Type(*page.GetShownChild(), COptimizerLSQModifiedDlg::kDeltaEdit, "9%");
    Pick(page, COptimizerPage::kEngineCombo, "Random");
    Type(*page.GetShownChild(), COptimizerRandomDlg::kRunsEdit, "123");
    Pick(page, COptimizerPage::kEngineCombo, "Discrete");
    auto* discrete = dynamic_cast<COptimizerDiscreteDlg*>(page.GetShownChild());
    // The first row of the Discrete table editor is deleted; after Cancel the record still holds
    // its one table file.
    discrete->GetEditor().DeleteItem(0);
    Pick(page, COptimizerPage::kCurveFitCombo, "Simulation Also");
  });
  EXPECT_EQ(Record().GetEngine(), QX_ENGINE_MODIFIED_LSQ);
  EXPECT_EQ(Record().GetLSQModifiedSettings().GetDelta(), before.GetLSQModifiedSettings().GetDelta());
  EXPECT_EQ(Record().GetRandomSettings().GetNumRuns(), before.GetRandomSettings().GetNumRuns());
  EXPECT_EQ(Record().GetDiscreteSettings().GetTableFiles().GetSize(), 1);
  // Legacy is the mode FillRecord stored, not the Simulation Also picked on the page.
  EXPECT_EQ(Record().GetCurveFitErrorMode(), QX_CURVEFIT_LEGACY);
}

TEST_F(OptimizerPageTest, ARefusedValueKeepsItsDialogShownWhicheverEngineIsPickedAndNeverReachesTheRecord) {
  struct RefusalCase {
    const char* entry;
    int edit;
    const char* otherEntries[2];
    const char* corrected;
    // A captureless lambda converts to this function pointer, which returns a reference to the
    // option under test, so the same case can read the stored value and the value after OK.
    CString& (*option)(CQXOptimizerSettings&);
  };
  const RefusalCase cases[] = {
      {"Random", COptimizerRandomDlg::kRunsEdit, {"Modified LSQ", "Discrete"}, "25",
       [](CQXOptimizerSettings& s) -> CString& { return s.GetRandomSettings().GetNumRuns(); }},
      {"Modified LSQ", COptimizerLSQModifiedDlg::kCutbackEdit, {"Random", "Discrete"}, "0.1",
       [](CQXOptimizerSettings& s) -> CString& { return s.GetLSQModifiedSettings().GetCutback(); }},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.entry);
    FillRecord();
    // The stored value is copied before the page opens, for the check made after the first OK was
    // refused.
    const CString stored = c.option(Record());
    m_interaction.ClearShown();
    // Three message boxes are answered: the two refused engine switches and the refused first OK.
    for (int box = 0; box < 3; ++box) m_interaction.QueueMessageBoxAnswer(IDOK);
    // Each step runs its lambda and then presses its button; the second step only runs because the
    // first OK was refused and the page stayed open.
    WithOptimizerPage({{[&](COptimizerPage& page, CCorvSheet&) {
                          Pick(page, COptimizerPage::kEngineCombo, c.entry);
                          COptimizerChildDlg* refusing = page.GetShownChild();
                          Type(*refusing, c.edit, "-1");
                          for (const char* other : c.otherEntries) {
                            Pick(page, COptimizerPage::kEngineCombo, other);
                            // Switching is refused: the dialog holding -1 stays shown and the
                            // combo goes back to the refusing engine's entry.
                            EXPECT_EQ(page.GetShownChild(), refusing) << other;
                            EXPECT_EQ(Picked(page, COptimizerPage::kEngineCombo), c.entry) << other;
                          }
                        },
                        IDOK},
                       {[&](COptimizerPage& page, CCorvSheet&) {
                          // Nothing reached the record while OK was refused.
                          EXPECT_EQ(c.option(Record()), stored) << "OK was refused too";
                          Type(*page.GetShownChild(), c.edit, c.corrected);
                        },
                        IDOK}});
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 3u) << "two engines and OK were refused";
    // Only the first message is checked; it names the value -1 after a colon.
    EXPECT_NE(m_interaction.MessageBoxes()[0].text.find(": -1 is not a "), std::string::npos)
        << m_interaction.MessageBoxes()[0].text;
    // Once the corrected text is typed, the second OK stores it.
    EXPECT_EQ(c.option(Record()), c.corrected);
  }
}

TEST_F(OptimizerPageTest, ResetRestoresTheDefaultsOfTheEngineShownOnly) {
  FillRecord();
  Record().SetEngine(QX_ENGINE_RANDOM);
  WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet& sheet) {
    // Reset is pressed on the sheet, not on the page, and acts on the engine shown, Random here.
    corvant::mfc::PressButton(sheet, CCorvSheet::kResetId);
    CWnd& random = *page.GetShownChild();
    EXPECT_EQ(TextOf(random, COptimizerRandomDlg::kStepsEdit), "10");
    EXPECT_EQ(TextOf(random, COptimizerRandomDlg::kRunsEdit), "10");
    EXPECT_EQ(TextOf(random, COptimizerRandomDlg::kReplayBestEdit), "0");
    EXPECT_EQ(TextOf(random, COptimizerRandomDlg::kSeedEdit), "0");
    // Reset also sets the curve-fit combo back to Reference Only.
    EXPECT_EQ(Picked(page, COptimizerPage::kCurveFitCombo), "Reference Only");
  });
  const CQXOptimizerRandomSettings& random = Record().GetRandomSettings();
  EXPECT_EQ((std::vector<CString>{random.GetNumSteps(), random.GetNumRuns(), random.GetReplayBest(),
                                  random.GetRandomSeed()}),
            (std::vector<CString>{"10", "10", "0", "0"}));
  // Reset left the Modified LSQ options as FillRecord stored them.
  EXPECT_EQ(Record().GetLSQModifiedSettings().GetDelta(), "3%") << "another engine keeps its options";
  EXPECT_EQ(Record().GetDiscreteSettings().GetTableAliases().GetSize(), 1);
  EXPECT_EQ(Record().GetCurveFitErrorMode(), QX_CURVEFIT_REFERENCE_ONLY);

  // FillRecord is not called again, so Modified LSQ still holds "3%" and the other filled values,
  // and the Reset below must bring back 1%, 20, 0.25, 0 and Least Squares.
  Record().SetEngine(QX_ENGINE_MODIFIED_LSQ);
  WithOptimizerPage(IDOK, [&](COptimizerPage&, CCorvSheet& sheet) {
    corvant::mfc::PressButton(sheet, CCorvSheet::kResetId);
  });
  const CQXOptimizerLSQModifiedSettings& modified = Record().GetLSQModifiedSettings();
  EXPECT_EQ(modified.GetDelta(), "1%");
  EXPECT_EQ(modified.GetMaxIters(), "20");
  EXPECT_EQ(modified.GetCutback(), "0.25");
  EXPECT_EQ(modified.GetThreshold(), "0");
  EXPECT_EQ(modified.GetOneGoalMode(), CQXOptimizerLSQModifiedSettings::LEAST_SQUARES);

  // The Discrete reset empties its table lists but leaves the Simulated Annealing factor "8".
  Record().SetEngine(QX_ENGINE_DISCRETE);
  WithOptimizerPage(IDOK, [&](COptimizerPage&, CCorvSheet& sheet) {
    corvant::mfc::PressButton(sheet, CCorvSheet::kResetId);
  });
  EXPECT_EQ(Record().GetDiscreteSettings().GetTableFiles().GetSize(), 0);
  EXPECT_EQ(Record().GetDiscreteSettings().GetTableAliases().GetSize(), 0);
  EXPECT_EQ(Record().GetSimAnnealSettings().GetMovesPerTemperatureFactor(), "8");

  Record().SetEngine(QX_ENGINE_SIM_ANNEAL);
  // The Discrete lists were emptied above, so FillRecord adds one entry to each again, giving the
  // size 1 checked below.
  FillRecord();
  WithOptimizerPage(IDOK, [&](COptimizerPage&, CCorvSheet& sheet) {
    corvant::mfc::PressButton(sheet, CCorvSheet::kResetId);
  });
  EXPECT_EQ(Record().GetDiscreteSettings().GetTableFiles().GetSize(), 1) << "only the engine shown is reset";
  // Only Simulated Annealing, the engine shown, gets its default back.
  EXPECT_EQ(Record().GetSimAnnealSettings().GetMovesPerTemperatureFactor(),
            CQXOptimizerSimAnnealSettings::kMovesPerTemperatureFactorDefault);
}

TEST_F(OptimizerPageTest, OptionsNeverGivenShowTheirDefaultsAndOnlyTheEnginesSeenAreWritten) {
  Record().SetEngine(QX_ENGINE_MODIFIED_LSQ);
  WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet&) {
    // Nothing was stored in this record, so the dialog shows its defaults, "1%" and the Least
    // Squares radio.
    EXPECT_EQ(TextOf(*page.GetShownChild(), COptimizerLSQModifiedDlg::kDeltaEdit), "1%");
    EXPECT_EQ(page.GetShownChild()->IsDlgButtonChecked(COptimizerLSQModifiedDlg::kLeastSquaresRadio),
              static_cast<UINT>(BST_CHECKED));
  });
  // OK writes the shown engine's defaults, so MaxIters is "20" although nobody typed it.
  EXPECT_EQ(Record().GetLSQModifiedSettings().GetMaxIters(), "20");
  // Random's dialog was never shown, so its options stay empty strings.
  EXPECT_EQ(Record().GetRandomSettings().GetNumRuns(), "") << "the Random options were never shown";
  EXPECT_EQ(Record().GetSimAnnealSettings().GetConvergenceFactor(), "");
}

TEST_F(OptimizerPageTest, WhatOkStoredComesBackWhenTheSheetOpensAgain) {
  Record().SetEngine(QX_ENGINE_LSQ);
  WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet&) {
    Pick(page, COptimizerPage::kEngineCombo, "Random");
    Type(*page.GetShownChild(), COptimizerRandomDlg::kSeedEdit, "4711");
    Pick(page, COptimizerPage::kEngineCombo, "Modified LSQ");
    // The three arguments are the group's first and last radio ids and the one to check, Minimize.
    page.GetShownChild()->CheckRadioButton(COptimizerLSQModifiedDlg::kLeastSquaresRadio,
                                           COptimizerLSQModifiedDlg::kMinimizeRadio,
                                           COptimizerLSQModifiedDlg::kMinimizeRadio);
    Type(*page.GetShownChild(), COptimizerLSQModifiedDlg::kThresholdEdit, "2.2u");
    Pick(page, COptimizerPage::kCurveFitCombo, "Weight Reference");
  });
  // OK that changed settings marks the open document modified.
  EXPECT_TRUE(OpenDocument()->IsModified());
  // The second opening only reads what the first stored, and Cancel leaves it unchanged.
  WithOptimizerPage(IDCANCEL, [&](COptimizerPage& page, CCorvSheet&) {
    EXPECT_EQ(Picked(page, COptimizerPage::kEngineCombo), "Modified LSQ");
    EXPECT_EQ(TextOf(*page.GetShownChild(), COptimizerLSQModifiedDlg::kThresholdEdit), "2.2u");
    EXPECT_EQ(page.GetShownChild()->IsDlgButtonChecked(COptimizerLSQModifiedDlg::kMinimizeRadio),
              static_cast<UINT>(BST_CHECKED));
    // Random's seed was stored as well, although Modified LSQ is the engine kept.
    Pick(page, COptimizerPage::kEngineCombo, "Random");
    EXPECT_EQ(TextOf(*page.GetShownChild(), COptimizerRandomDlg::kSeedEdit), "4711");
    EXPECT_EQ(Picked(page, COptimizerPage::kCurveFitCombo), "Weight Reference");
  });
  EXPECT_EQ(Record().GetEngine(), QX_ENGINE_MODIFIED_LSQ);
  EXPECT_EQ(Record().GetLSQModifiedSettings().GetOneGoalMode(), CQXOptimizerLSQModifiedSettings::MINIMIZE);
}

// The page's device-range command opens a modal dialog whose kinds, six edit texts and radios are
// checked against their defaults.
TEST_F(OptimizerPageTest, TheDeviceRangeCommandShowsTheRangesWithTheirDefaults) {
  WithOptimizerPage(IDOK, [&](COptimizerPage& page, CCorvSheet&) {
    bool shown = false;
    // The queued lambda runs while the modal dialog is up, and the dialog is then ended with IDOK.
    m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& run) {
      auto* dialog = dynamic_cast<COptimizerDeviceRangeDlg*>(corvant::mfc::ModalWindow(run));
      // A failed ASSERT returns from this lambda only; shown then stays false and the check after
      // the command reports it.
      ASSERT_NE(dialog, nullptr);
      shown = true;
      auto* kinds = dynamic_cast<CListBox*>(dialog->GetDlgItem(COptimizerDeviceRangeDlg::kKindList));
      ASSERT_NE(kinds, nullptr);
      std::vector<std::string> listed;
      for (int line = 0; line < kinds->GetCount(); ++line) {
        CString text;
        kinds->GetText(line, text);
        listed.push_back(text.str());
      }
      EXPECT_EQ(listed, (std::vector<std::string>{"Capacitor", "Inductor", "Resistor", "Variable"}));
      std::vector<std::string> texts;
      // Six edits are read by control id in this order and compared with the six texts listed in
      // the same order.
      for (int id : {3828, 3827, 3829, 3830, 3831, 3832}) texts.push_back(TextOf(*dialog, id));
      EXPECT_EQ(texts, (std::vector<std::string>{"2", "7", "0.002", "0.004", "1.2", "1.2"}));
      // The loop walks every id from kDecadeRadio to kAbsoluteRadio, so it counts on the radio ids
      // being consecutive; only Relative may be checked.
      for (int radio = COptimizerDeviceRangeDlg::kDecadeRadio; radio <= COptimizerDeviceRangeDlg::kAbsoluteRadio;
           ++radio) {
        EXPECT_EQ(dialog->IsDlgButtonChecked(radio) == BST_CHECKED, radio == COptimizerDeviceRangeDlg::kRelativeRadio)
            << radio;
      }
    });
    // The command is sent synchronously, so the dialog has run and closed before shown is tested.
    page.SendMessage(WM_COMMAND, COptimizerPage::kDeviceRangeCommand);
    EXPECT_TRUE(shown);
  });
}

}  // namespace
}  // namespace corvant::optimizer::testing
