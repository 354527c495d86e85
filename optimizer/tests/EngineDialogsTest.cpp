// The engines' options dialogs on their own: each option's range check, the
// order in which the options are taken, defaults and write-back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "optimizer/settings/OptimizerLSQDlg.h"
#include "optimizer/settings/OptimizerLSQModifiedDlg.h"
#include "optimizer/settings/OptimizerRandomDlg.h"
#include "optimizer/settings/OptimizerSimAnnealDlg.h"
#include "optimizer/tests/OptimizerSettingsFixture.h"

namespace corvant::optimizer::testing {
namespace {

// One engine's dialog over a record of the settings, and its options by
// edit, in the order they are taken.
struct EngineDialog {
  const char* name;
  // Builds one engine's dialog over the matching sub-record of the settings it is given; each test
  // passes the fixture's m_settings.
  std::function<std::unique_ptr<COptimizerOptionsDlg>(CQXOptimizerSettings&, CWnd*)> make;
  // Edit ids in the order the dialog takes them, which is also the order in which refusals are
  // reached.
  std::vector<int> exchangeOrder;
  // The record's option texts in the same order.
  std::function<std::vector<std::string>(const CQXOptimizerSettings&)> recordTexts;
};

// Reads the record's option texts at the given indices. For Random, the indices 3, 2, 1, 0 match
// the seed, replay, runs and steps fields, so the texts line up with exchangeOrder.
template <class Record>
std::vector<std::string> TextsOf(const Record& record, std::vector<std::size_t> order) {
  std::vector<std::string> texts;
  for (std::size_t index : order) texts.push_back(record.GetOptions().Text(index).str());
  return texts;
}

const std::vector<EngineDialog>& Engines() {
  // Built once; the tests pick entries by position, with Modified LSQ at 0 and Random at 1. The
  // LSQ dialog has no entry on the page but is checked here like the others.
  static const std::vector<EngineDialog> engines = {
      {"Modified LSQ",
       [](CQXOptimizerSettings& s, CWnd* parent) {
         return std::make_unique<COptimizerLSQModifiedDlg>(&s.GetLSQModifiedSettings(), parent);
       },
       {COptimizerLSQModifiedDlg::kCutbackEdit, COptimizerLSQModifiedDlg::kDeltaEdit,
        COptimizerLSQModifiedDlg::kMaxItersEdit, COptimizerLSQModifiedDlg::kThresholdEdit},
       [](const CQXOptimizerSettings& s) { return TextsOf(s.GetLSQModifiedSettings(), {2, 0, 1, 3}); }},
      {"Random",
       [](CQXOptimizerSettings& s, CWnd* parent) {
         return std::make_unique<COptimizerRandomDlg>(&s.GetRandomSettings(), parent);
       },
       {COptimizerRandomDlg::kSeedEdit, COptimizerRandomDlg::kReplayBestEdit, COptimizerRandomDlg::kRunsEdit,
        COptimizerRandomDlg::kStepsEdit},
       [](const CQXOptimizerSettings& s) { return TextsOf(s.GetRandomSettings(), {3, 2, 1, 0}); }},
      {"LSQ",
       [](CQXOptimizerSettings& s, CWnd* parent) {
         return std::make_unique<COptimizerLSQDlg>(&s.GetLSQSettings(), parent);
       },
       {COptimizerLSQDlg::kAFCTOLEdit, COptimizerLSQDlg::kXFTOLEdit, COptimizerLSQDlg::kRFCTOLEdit,
        COptimizerLSQDlg::kDeltaEdit, COptimizerLSQDlg::kRunsEdit, COptimizerLSQDlg::kRDFCMXEdit,
        COptimizerLSQDlg::kINCFACEdit, COptimizerLSQDlg::kXCTOLEdit},
       [](const CQXOptimizerSettings& s) { return TextsOf(s.GetLSQSettings(), {1, 4, 2, 0, 7, 6, 5, 3}); }},
      {"Simulated Annealing",
       [](CQXOptimizerSettings& s, CWnd* parent) {
         return std::make_unique<COptimizerSimAnnealDlg>(&s.GetSimAnnealSettings(), parent);
       },
       {COptimizerSimAnnealDlg::kMovesEdit, COptimizerSimAnnealDlg::kConvergenceEdit},
       [](const CQXOptimizerSettings& s) {
         // The annealing record is read through its two factor getters rather than by option
         // index.
         const CQXOptimizerSimAnnealSettings& annealing = s.GetSimAnnealSettings();
         return std::vector<std::string>{annealing.GetMovesPerTemperatureFactor().str(),
                                         annealing.GetConvergenceFactor().str()};
       }},
  };
  return engines;
}

class EngineDialogsTest : public OptimizerSettingsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
  }
  // Each test's dialogs are local and already destroyed when the parent goes.
  void TearDown() override { m_parent.DestroyWindow(); }

  std::unique_ptr<COptimizerOptionsDlg> Make(const EngineDialog& engine) {
    std::unique_ptr<COptimizerOptionsDlg> dialog = engine.make(m_settings, &m_parent);
    // Creation must succeed before the dialog is shown.
    EXPECT_TRUE(dialog->CreateChild());
    dialog->ShowWindow(SW_SHOW);
    return dialog;
  }
  // The edit of the field, and whether a range check guards it.
  static bool Checked(const COptimizerOptionsDlg& dialog, int id) {
    // Unguarded means Check::None; an id with no field fails the test and counts as unguarded.
    for (const COptimizerOptionsDlg::Field& field : dialog.GetFields()) {
      if (field.controlId == id) return field.check != COptimizerOptionsDlg::Check::None;
    }
    ADD_FAILURE() << "no field " << id;
    return false;
  }

  CWnd m_parent;
  CQXOptimizerSettings m_settings;
};

// A count takes whole numbers only. A text the number rule cannot read
// ("many", "0,3") is refused everywhere; a percentage ("40%") is taken
// where an option may be one, and is no count.
TEST_F(EngineDialogsTest, EveryCheckedFieldRefusesANegativeValueAndTakesZeroAndEngineeringNumbers) {
  struct ValueCase {
    const char* text;
    bool refusedWhereChecked;
    bool refusedInACount;
  };
  // For example, "2.2u" and "40%" pass a checked field but fail a count, "1e300" passes both, and
  // "-0.5" fails both.
  const ValueCase values[] = {{"-1", true, true},       {"0", false, false},    {"2.2u", false, true},
                              {"1e300", false, false}, {"many", true, true},   {"2.5", false, true},
                              {"40%", false, true},    {"abc", true, true},    {"0,3", true, true},
                              {"-0.5", true, true},    {"800m", false, true}};
  // A count field follows refusedInACount whatever refusedWhereChecked says; for example, "2.5" in
  // Random's runs edit is refused.
  const auto isCount = [](const COptimizerOptionsDlg& dialog, int id) {
    for (const COptimizerOptionsDlg::Field& field : dialog.GetFields()) {
      if (field.controlId == id) return field.check == COptimizerOptionsDlg::Check::Count;
    }
    return false;
  };
  for (const EngineDialog& engine : Engines()) {
    std::unique_ptr<COptimizerOptionsDlg> dialog = Make(engine);
    for (int id : engine.exchangeOrder) {
      for (const ValueCase& value : values) {
        SCOPED_TRACE(std::string(engine.name) + " " + std::to_string(id) + " " + value.text);
        const bool refused =
            isCount(*dialog, id) ? value.refusedInACount : value.refusedWhereChecked && Checked(*dialog, id);
        m_interaction.ClearShown();
        // Only an expected refusal queues an answer, and RestoreDefaults clears the previous
        // case's value so that only the typed field can fail.
        if (refused) m_interaction.QueueMessageBoxAnswer(IDOK);
        dialog->RestoreDefaults();
        Type(*dialog, id, value.text);
        // SaveToCaller must fail exactly when a refusal is expected, with one message box.
        EXPECT_EQ(dialog->SaveToCaller(), !refused);
        EXPECT_EQ(m_interaction.MessageBoxes().size(), refused ? 1u : 0u);
        if (refused) {
          EXPECT_EQ(CWnd::GetFocus(), dialog->GetDlgItem(id)) << "the refused value is shown to be fixed";
        }
      }
    }
  }
}

TEST_F(EngineDialogsTest, OptionsAreTakenInTheDialogsOrderAndTheFirstRefusalStopsThem) {
  for (const EngineDialog& engine : Engines()) {
    SCOPED_TRACE(engine.name);
    std::unique_ptr<COptimizerOptionsDlg> dialog = Make(engine);
    std::vector<int> checked;
    for (int id : engine.exchangeOrder) {
      // Every field gets "-1"; unguarded fields keep it without complaint, so only the checked ids
      // are expected to be refused.
      Type(*dialog, id, "-1");
      if (Checked(*dialog, id)) checked.push_back(id);
    }
    std::vector<int> refusedInTurn;
    // Each round, the first remaining bad field is refused and focused; it is corrected with "1"
    // and saving is tried again, so the focus order must equal the checked ids in exchange order.
    for (std::size_t turn = 0; turn < checked.size(); ++turn) {
      m_interaction.QueueMessageBoxAnswer(IDOK);
      ASSERT_FALSE(dialog->SaveControls());
      CWnd* focus = CWnd::GetFocus();
      ASSERT_NE(focus, nullptr);
      refusedInTurn.push_back(focus->GetDlgCtrlID());
      Type(*dialog, focus->GetDlgCtrlID(), "1");
    }
    EXPECT_EQ(refusedInTurn, checked);
    // With every checked field corrected, the save must pass.
    EXPECT_TRUE(dialog->SaveControls());
  }
}

TEST_F(EngineDialogsTest, TheRangeIsTheRecordsAndTheMessageShowsItsBounds) {
  // The bounds come from the record, and the messages quote them, with the cutback maximum of 0.99
  // appearing as "990m".
  m_settings.GetRandomSettings().GetNumRunsMin() = 1;
  m_settings.GetRandomSettings().GetNumRunsMax() = 100000;
  m_settings.GetLSQModifiedSettings().GetCutbackMax() = 0.99;
  struct RangeCase {
    std::size_t engine;
    int id;
    const char* text;
    const char* message;  // empty: taken
  };
  // Whole-number and number messages end with different advice.
  const std::string whole = ", with no decimal point, comma, unit or percent sign.";
  const std::string number = ", with a decimal point, not a comma, and no unit.";
  const std::string runs = "Max Number of Runs: %s is not a whole number from 1 to 100000, so it was not taken: type "
                           "a whole number from 1 to 100000" + whole;
  const std::string seed = "Random Number Generator Seed: %s is not a whole number of 0 or more, so it was not "
                           "taken: type a whole number of 0 or more" + whole;
  const std::string cutback =
      "Cutback: %s is not a number from 0 to 990m, so it was not taken: type a number from 0 to 990m" + number;
  const std::string delta =
      "Delta: %s is not a number of 0 or more, so it was not taken: type a number of 0 or more" + number;
  // "0" fails runs, whose minimum is 1. "1k" is 1000, a whole number, so the seed takes it. "990m"
  // equals the cutback maximum and is taken, so the bound is inclusive.
  const RangeCase cases[] = {
      {1, COptimizerRandomDlg::kRunsEdit, "0", runs.c_str()},
      {1, COptimizerRandomDlg::kRunsEdit, "2.5", runs.c_str()},
      {1, COptimizerRandomDlg::kRunsEdit, "1", ""},
      {1, COptimizerRandomDlg::kSeedEdit, "-1", seed.c_str()},
      {1, COptimizerRandomDlg::kSeedEdit, "7.5", seed.c_str()},
      {1, COptimizerRandomDlg::kSeedEdit, "1k", ""},
      {0, COptimizerLSQModifiedDlg::kCutbackEdit, "1", cutback.c_str()},
      {0, COptimizerLSQModifiedDlg::kCutbackEdit, "-1", cutback.c_str()},
      {0, COptimizerLSQModifiedDlg::kCutbackEdit, "990m", ""},
      {0, COptimizerLSQModifiedDlg::kDeltaEdit, "-1", delta.c_str()},
      {0, COptimizerLSQModifiedDlg::kDeltaEdit, "0.5", ""},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh dialog for each case keeps earlier typed values out.
    std::unique_ptr<COptimizerOptionsDlg> dialog = Make(Engines()[c.engine]);
    m_interaction.ClearShown();
    if (*c.message) m_interaction.QueueMessageBoxAnswer(IDOK);
    Type(*dialog, c.id, c.text);
    EXPECT_EQ(dialog->SaveControls(), *c.message == '\0');
    if (*c.message) {
      ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
      // FormatString puts the typed text in place of "%s", so the message repeats exactly what was
      // typed.
      EXPECT_EQ(m_interaction.MessageBoxes()[0].text, FormatString(c.message, c.text));
      // Range messages carry the exclamation icon.
      EXPECT_TRUE(m_interaction.MessageBoxes()[0].style & MB_ICONEXCLAMATION);
    }
  }
}

TEST_F(EngineDialogsTest, EmptyOptionsShowTheirDefaultsAndOnlyACheckedCopyIsWrittenBack) {
  // Each row follows the engine's exchangeOrder, for example "0.25" first, for Modified LSQ's
  // cutback edit.
  const std::vector<std::vector<std::string>> defaults = {
      {"0.25", "1%", "20", "0"},
      {"0", "0", "10", "10"},
      {"1.0e-20", "1.0e-14", "1.0e-10", "0.005", "0", "4.0", "2.0", "1.0e-4"},
      {"5", "0.0005"},
  };
  const auto shownTexts = [](COptimizerOptionsDlg& dialog, const EngineDialog& engine) {
    std::vector<std::string> shown;
    for (int id : engine.exchangeOrder) shown.push_back(TextOf(dialog, id));
    return shown;
  };
  for (std::size_t index = 0; index < Engines().size(); ++index) {
    const EngineDialog& engine = Engines()[index];
    SCOPED_TRACE(engine.name);
    // A fresh record whose option texts are empty, so the dialog has only defaults to show.
    m_settings = CQXOptimizerSettings();
    const std::vector<std::string> empty(engine.exchangeOrder.size());
    std::unique_ptr<COptimizerOptionsDlg> dialog = Make(engine);
    EXPECT_EQ(shownTexts(*dialog, engine), defaults[index]);
    EXPECT_EQ(engine.recordTexts(m_settings), empty) << "shown, not written";

    Type(*dialog, engine.exchangeOrder.front(), "7");
    Type(*dialog, engine.exchangeOrder.back(), "-5");
    // The second value is refused only where the last field is checked; elsewhere no save is
    // attempted before the reset, so the typed values never reach the record.
    const bool checked = Checked(*dialog, engine.exchangeOrder.back());
    if (checked) {
      m_interaction.QueueMessageBoxAnswer(IDOK);
      EXPECT_FALSE(dialog->SaveToCaller());
      EXPECT_EQ(engine.recordTexts(m_settings), empty) << "a refused copy goes nowhere";
    }
    // Reset brings the defaults back over both typed values, and saving then writes exactly those
    // texts.
    dialog->RestoreDefaults();
    EXPECT_EQ(shownTexts(*dialog, engine), defaults[index]);
    EXPECT_TRUE(dialog->SaveToCaller());
    EXPECT_EQ(engine.recordTexts(m_settings), defaults[index]);
  }
}

TEST_F(EngineDialogsTest, TheGoalModeIsARadioGroupThatResetPutsBackToLeastSquares) {
  m_settings.GetLSQModifiedSettings().SetOneGoalMode(CQXOptimizerLSQModifiedSettings::MINIMIZE);
  std::unique_ptr<COptimizerOptionsDlg> dialog = Make(Engines()[0]);
  // A record in minimize mode comes up with the minimize radio checked.
  EXPECT_EQ(dialog->IsDlgButtonChecked(COptimizerLSQModifiedDlg::kMinimizeRadio), static_cast<UINT>(BST_CHECKED));
  dialog->RestoreDefaults();
  EXPECT_EQ(dialog->IsDlgButtonChecked(COptimizerLSQModifiedDlg::kLeastSquaresRadio), static_cast<UINT>(BST_CHECKED));
  // Reset changes only the dialog; the record keeps minimize until SaveToCaller.
  EXPECT_EQ(m_settings.GetLSQModifiedSettings().GetOneGoalMode(), CQXOptimizerLSQModifiedSettings::MINIMIZE)
      << "until the copy is written back";
  EXPECT_TRUE(dialog->SaveToCaller());
  EXPECT_EQ(m_settings.GetLSQModifiedSettings().GetOneGoalMode(), CQXOptimizerLSQModifiedSettings::LEAST_SQUARES);
}

}  // namespace
}  // namespace corvant::optimizer::testing
