// The profile settings sheet: its pages in their slots, Reset and Help going
// to the page on top, the remembered page, the Smoke-only sheet, and the
// Simulation page's data-collection choices with OK, Cancel and Reset.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/CorvSheet.h"
#include "app/settings/ProfileSettings.h"
#include "app/settings/SimulationPage.h"
#include "app/tests/AppTestSupport.h"
#include "model/QXMonteCarloSettings.h"
#include "model/QXOptimizerSettings.h"
#include "model/QXSensitivitySettings.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/testing/PreferredResources.h"

namespace corvant::app::testing {
namespace {

// The page template id; resources_ below supplies a DIALOG under the same number, so each
// FakeAnalysisPage has a child template to be created from.
constexpr UINT kFakePageId = 31961;
// The entry texts of the Simulation page's combos: Choose selects by them and ComboText reads them
// back for comparison.
constexpr const char* kSaveAll = "Save All Runs";
constexpr const char* kSaveNone = "Save None";
// The five registrable slots, in the order RegisterAllPages pairs them with page names and the
// destructor clears them; a full sheet shows these five and then the Simulation page last, six
// pages in all.
constexpr SettingsPageSlot kSlots[] = {SettingsPageSlot::Optimizer, SettingsPageSlot::MonteCarlo,
                                       SettingsPageSlot::Sensitivity, SettingsPageSlot::Smoke,
                                       SettingsPageSlot::Sweep};

// An analysis's page: it logs its defaults and its help.
class FakeAnalysisPage : public CZWPropertyPage, public CSettingsPage {
 public:
  // The page keeps a reference to the fixture's log, so it must not outlive the fixture; pages are
  // only made while a sheet is shown within a test.
  FakeAnalysisPage(std::string name, std::vector<std::string>& log)
      : CZWPropertyPage(kFakePageId, 0), name_(std::move(name)), log_(log) {}
  void RestoreDefaults() override { log_.push_back(name_ + " defaults"); }
  // Logs the page's name, so the test sees which page on top received Help.
  bool ShowPageHelp() override {
    log_.push_back(name_ + " help");
    return true;
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class ProfileSettingsTest : public AppTest {
 protected:
  // Empties every slot so the next test starts with no pages registered; otherwise the factories,
  // which capture this and log_, would outlive the fixture.
  ~ProfileSettingsTest() override {
    for (SettingsPageSlot slot : kSlots) RegisterSettingsPage(slot, {});
  }

  void RegisterAllPages() {
    const char* names[] = {"optimizer", "monte carlo", "sensitivity", "smoke", "sweep"};
    for (size_t i = 0; i < std::size(kSlots); ++i) {
      // Each factory copies its own name and makes a fresh page each time a sheet is shown; every
      // page logs into the same log_.
      RegisterSettingsPage(kSlots[i], [this, name = std::string(names[i])](CCorvantManager*) {
        return std::make_unique<FakeAnalysisPage>(name, log_);
      });
    }
  }

  // The modal window of a queued answer's run is expected to be the CCorvSheet that
  // ShowProfileSettings or ShowSmokeSettings opened.
  static CCorvSheet& SheetOf(platform::ModalDialog& run) {
    auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, mfc::ModalWindow(run));
    EXPECT_NE(sheet, nullptr);
    return *sheet;
  }
  // The Simulation page is taken as the sheet's last page and made active first, since a property
  // page's controls exist only once it has been activated.
  static CSimulationPage& SimulationPageOf(CCorvSheet& sheet) {
    auto* page = DYNAMIC_DOWNCAST(CSimulationPage, sheet.GetPage(sheet.GetPageCount() - 1));
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(sheet.SetActivePage(page));
    return *page;
  }
  // Returns the selected entry's text, or an empty string when the combo has no selection;
  // analysis indexes kComboIds.
  static std::string ComboText(CSimulationPage& page, int analysis) {
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(CSimulationPage::kComboIds[analysis]));
    EXPECT_NE(combo, nullptr);
    CString text;
    if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
    return text.str();
  }
  // As the user picks an entry of the combo.
  static void Choose(CSimulationPage& page, int analysis, const char* text) {
    const int id = CSimulationPage::kComboIds[analysis];
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(id));
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->SelectString(-1, text), 0);
    // Selecting by SelectString sends no CBN_SELCHANGE, so the notification is sent by hand, as a
    // user's pick would send it.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
  }
  // The order is sensitivity, optimizer, Monte Carlo, matching the page's analysis indices:
  // records[CSimulationPage::Optimizer] is the optimizer's, and a page given only an optimizer
  // enables only its second combo.
  std::array<SimDataOptions*, 3> Records() {
    return {&Manager()->GetSensitivitySettings().GetDataCollection(),
            &Manager()->GetOptimizerSettings().GetDataCollection(),
            &Manager()->GetMonteCarloSettings().GetDataCollection()};
  }
  // Gives all three records the same save mode and filter before a sheet is shown.
  void SetRecords(std::int32_t mode, BYTE filter) {
    for (SimDataOptions* record : Records()) {
      record->SetSaveMode(mode);
      record->SetFilterNodes(filter);
    }
  }

  // Makes the fake pages' template a child control, so it can sit inside the sheet.
  corvant::testing::PreferredResources resources_{
      {"DIALOG", "31961", "caption \"Analysis\"\nsize 200 120\nstyle DS_CONTROL WS_CHILD\n"}};
  std::vector<std::string> log_;
};

TEST_F(ProfileSettingsTest, ResetAndHelpGoToThePageOnTopWhicheverItIs) {
  RegisterAllPages();
  m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
    CCorvSheet& sheet = SheetOf(run);
    ASSERT_EQ(sheet.GetPageCount(), 6);
    // Only the five registered pages are visited; the sixth, the Simulation page, is left out, and
    // the log's order shows Reset and Help reached each page in turn.
    for (int page = 0; page < 5; ++page) {
      ASSERT_TRUE(sheet.SetActivePage(page));
      mfc::PressButton(sheet, CCorvSheet::kResetId);
      mfc::PressButton(sheet, IDHELP);
    }
    EXPECT_EQ(sheet.m_nActivePage, 4) << "Reset remembers the page on top";
  });
  // No manager is passed, since the fake pages need none.
  EXPECT_EQ(ShowProfileSettings(m_pFrame, nullptr), IDCANCEL);
  EXPECT_EQ(log_, (std::vector<std::string>{"optimizer defaults", "optimizer help", "monte carlo defaults",
                                            "monte carlo help", "sensitivity defaults", "sensitivity help",
                                            "smoke defaults", "smoke help", "sweep defaults", "sweep help"}));
}

TEST_F(ProfileSettingsTest, TheSheetReopensOnThePageOnTopWhenItClosed) {
  RegisterAllPages();
  // Cancel leaves page 3 on top and OK page 1; each time, the reopened sheet is read to find the
  // same page active.
  for (int button : {IDCANCEL, IDOK}) {
    const int target = button == IDOK ? 1 : 3;
    // target is captured by reference; the answer runs inside the ShowProfileSettings call below,
    // while target still lives.
    m_interaction.QueueDialogAnswer(button, [&](platform::ModalDialog& run) {
      ASSERT_TRUE(SheetOf(run).SetActivePage(target));
    });
    ShowProfileSettings(m_pFrame, nullptr);
    int opened = -1;
    m_interaction.QueueDialogAnswer(IDCANCEL,
                                    [&](platform::ModalDialog& run) { opened = SheetOf(run).GetActiveIndex(); });
    ShowProfileSettings(m_pFrame, nullptr);
    EXPECT_EQ(opened, target) << button;
  }
}

TEST_F(ProfileSettingsTest, TheButtonsAreRelabelledAndTheSmokeSheetHasNoReset) {
  RegisterAllPages();
  struct Shown {
    CString ok, cancel, reset;
    bool hasApply = false, resetEnabled = false;
    int pages = 0;
  };
  auto look = [](Shown& shown) {
    return [&shown](platform::ModalDialog& run) {
      CCorvSheet& sheet = SheetOf(run);
      sheet.GetDlgItemText(IDOK, shown.ok);
      sheet.GetDlgItemText(IDCANCEL, shown.cancel);
      CWnd* reset = sheet.GetDlgItem(CCorvSheet::kResetId);
      if (reset) {
        reset->GetWindowText(shown.reset);
        // Reset counts as enabled only if it is also visible.
        shown.resetEnabled = reset->IsWindowEnabled() && (reset->GetStyle() & WS_VISIBLE);
      }
      CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
      shown.hasApply = apply && (apply->GetStyle() & WS_VISIBLE);
      shown.pages = sheet.GetPageCount();
    };
  };
  Shown full, smoke;
  m_interaction.QueueDialogAnswer(IDCANCEL, look(full));
  ShowProfileSettings(m_pFrame, nullptr);
  m_interaction.QueueDialogAnswer(IDOK, look(smoke));
  EXPECT_EQ(ShowSmokeSettings(m_pFrame, nullptr), IDOK);

  EXPECT_EQ(full.ok, "&OK");
  EXPECT_EQ(full.cancel, "&Cancel");
  EXPECT_EQ(full.reset, "&Reset");
  EXPECT_TRUE(full.resetEnabled);
  EXPECT_FALSE(full.hasApply);
  EXPECT_EQ(smoke.ok, "&OK");
  // The Smoke-only sheet has no Reset control, so its text is never read and stays empty.
  EXPECT_TRUE(smoke.reset.IsEmpty());
  EXPECT_FALSE(smoke.hasApply);
  EXPECT_EQ(smoke.pages, 1);
  ASSERT_EQ(m_interaction.Dialogs().size(), 2u);
  // The second dialog shown is the Smoke sheet, captioned like the full sheet.
  EXPECT_EQ(m_interaction.Dialogs()[1].caption, "Profile Settings");

  // With no Smoke page registered, ShowSmokeSettings returns -1 and opens no sheet, so the dialog
  // count stays at two.
  RegisterSettingsPage(SettingsPageSlot::Smoke, {});
  EXPECT_EQ(ShowSmokeSettings(m_pFrame, nullptr), -1) << "no Smoke page, no sheet";
  EXPECT_EQ(m_interaction.Dialogs().size(), 2u);
}

TEST_F(ProfileSettingsTest, ResetOnTheSimulationPageShowsSaveAllRunsAndOkStoresIt) {
  // A profile is opened so that Manager() has settings records for the page to show.
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  // Starting from Save None with filter 1 makes Reset's change visible in both the combos and the
  // stored records.
  SetRecords(SIMDATA_SAVE_NONE, 1);
  std::array<std::string, 3> before, after;
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& run) {
    CCorvSheet& sheet = SheetOf(run);
    CSimulationPage& page = SimulationPageOf(sheet);
    for (int analysis = 0; analysis < 3; ++analysis) before[analysis] = ComboText(page, analysis);
    mfc::PressButton(sheet, CCorvSheet::kResetId);
    for (int analysis = 0; analysis < 3; ++analysis) after[analysis] = ComboText(page, analysis);
  });
  EXPECT_EQ(ShowProfileSettings(m_pFrame, Manager()), IDOK);
  EXPECT_EQ(before, (std::array<std::string, 3>{kSaveNone, kSaveNone, kSaveNone}));
  EXPECT_EQ(after, (std::array<std::string, 3>{kSaveAll, kSaveAll, kSaveAll}));
  for (SimDataOptions* record : Records()) {
    EXPECT_EQ(record->GetSaveMode(), SIMDATA_SAVE_ALL_RUNS);
    // Reset also clears the filter, and OK stores that 0.
    EXPECT_EQ(record->GetFilterNodes(), 0);
  }
}

TEST_F(ProfileSettingsTest, AChosenSaveModeIsStoredOnOkOnlyAndTheFilterChoiceIsKept) {
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  struct Case {
    int button;
    std::int32_t optimizerMode;
  };
  // Under Cancel the optimizer's choice of Save None is dropped and Save All Runs stays; under OK,
  // Save None is stored.
  for (const Case& c : {Case{IDCANCEL, SIMDATA_SAVE_ALL_RUNS}, Case{IDOK, SIMDATA_SAVE_NONE}}) {
    SetRecords(SIMDATA_SAVE_ALL_RUNS, 1);
    bool filterShown = true;
    m_interaction.QueueDialogAnswer(c.button, [&](platform::ModalDialog& run) {
      CSimulationPage& page = SimulationPageOf(SheetOf(run));
      Choose(page, CSimulationPage::Optimizer, kSaveNone);
      // The page's own copy changes as soon as the entry is chosen, before any button is pressed.
      EXPECT_EQ(page.WorkingCopy(CSimulationPage::Optimizer).GetSaveMode(), SIMDATA_SAVE_NONE);
      // With Save None chosen, neither the filter control nor its note is visible, yet the stored
      // filter of 1 is kept.
      filterShown = (page.GetDlgItem(CSimulationPage::kFilterIds[0])->GetStyle() & WS_VISIBLE) ||
                    (page.GetDlgItem(CSimulationPage::kFilterNoteId)->GetStyle() & WS_VISIBLE);
    });
    EXPECT_EQ(ShowProfileSettings(m_pFrame, Manager()), c.button);
    EXPECT_FALSE(filterShown);
    const auto records = Records();
    EXPECT_EQ(records[CSimulationPage::Optimizer]->GetSaveMode(), c.optimizerMode) << c.button;
    EXPECT_EQ(records[CSimulationPage::Sensitivity]->GetSaveMode(), SIMDATA_SAVE_ALL_RUNS);
    for (SimDataOptions* record : records) EXPECT_EQ(record->GetFilterNodes(), 1) << c.button;
  }
}

TEST_F(ProfileSettingsTest, AnAnalysisWithoutARecordIsShownDisabledAndLeftAlone) {
  CQXOptimizerSettings optimizer;
  optimizer.GetDataCollection().SetSaveMode(SIMDATA_SAVE_NONE);
  // Only the optimizer, the second analysis, has a record; the other two combos and labels are
  // shown disabled.
  CSimulationPage page(nullptr, &optimizer, nullptr);
  CPropertySheet sheet("Simulation");
  sheet.AddPage(&page);
  std::array<bool, 3> enabled{};
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    for (int analysis = 0; analysis < 3; ++analysis) {
      enabled[analysis] = page.GetDlgItem(CSimulationPage::kComboIds[analysis])->IsWindowEnabled() &&
                          page.GetDlgItem(CSimulationPage::kLabelIds[analysis])->IsWindowEnabled();
    }
    // RestoreDefaults changes only the optimizer's copy, and OK then stores Save All Runs into it.
    page.RestoreDefaults();
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(enabled, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(optimizer.GetDataCollection().GetSaveMode(), SIMDATA_SAVE_ALL_RUNS);
}

}  // namespace
}  // namespace corvant::app::testing
