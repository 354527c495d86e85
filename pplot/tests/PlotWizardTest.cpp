// The plot wizard run from the plot information grid over the filter sweep:
// what each page offers and which buttons it allows, the X role held by one
// item only, the constant tree and its locks, and the plot that Finish
// builds; then the grid's ways to start it and their refusals.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/Menu.h"
#include "platform/testing/GuiApplication.h"
#include "pplot/ConstantPage.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotSheet.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/tests/PPlotTestData.h"

namespace corvant::pplot::testing {
namespace {

using corvant::platform::ModalDialog;
constexpr DWORD kBackNext = PSWIZB_BACK | PSWIZB_NEXT;
constexpr DWORD kBackFinish = PSWIZB_BACK | PSWIZB_FINISH;
constexpr DWORD kBackNoFinish = PSWIZB_BACK | PSWIZB_DISABLEDFINISH;

CPPlotSheet& SheetOf(ModalDialog& run) { return *DYNAMIC_DOWNCAST(CPPlotSheet, corvant::mfc::ModalWindow(run)); }

CPlotWizardPage& PageOf(ModalDialog& run) { return *DYNAMIC_DOWNCAST(CPlotWizardPage, SheetOf(run).GetActivePage()); }

std::vector<std::string> Entries(CPlotWizardPage& page) {
  std::vector<std::string> entries;
  CComboBox* combo = page.Combo();
  for (int i = 0; combo && i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    entries.push_back(text.str());
  }
  return entries;
}

// Picks the entry as a user does, so the page hears of the change.
void Pick(CPlotWizardPage& page, const std::string& text) {
  CComboBox* combo = page.Combo();
  ASSERT_NE(combo, nullptr);
  const int index = combo->FindStringExact(-1, text.c_str());
  ASSERT_GE(index, 0) << text;
  auto* widget = qobject_cast<QComboBox*>(combo->GetWidget());
  ASSERT_NE(widget, nullptr);
  widget->setCurrentIndex(index);
  emit widget->activated(index);
}

// Every item of the sheet's working lists holding the role.
std::vector<std::string> Holders(CPPlotSheet& sheet, std::int32_t role) {
  std::vector<std::string> names;
  for (CQXBasePPlotData* item : sheet.AllItems()) {
    if (item->GetRole() == role) names.push_back(item->GetFullName().str());
  }
  return names;
}

std::vector<std::string> Children(CTreeCtrl& tree, HTREEITEM parent) {
  std::vector<std::string> texts;
  for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
    texts.push_back(tree.GetItemText(child).str());
  }
  return texts;
}

HTREEITEM Child(CTreeCtrl& tree, HTREEITEM parent, const std::string& text) {
  for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
    if (tree.GetItemText(child).str() == text) return child;
  }
  return nullptr;
}

int Image(CTreeCtrl& tree, HTREEITEM item) {
  int image = -1;
  int selected = -1;
  tree.GetItemImage(item, image, selected);
  return image;
}

class PlotWizardTest : public PlotResultsFixture {
 protected:
  PlotWizardTest() {
    std::vector<SweptItem> items = FilterSweep();
    items[3].values = {0, 0, 0, 0};
    SetItems(items);
  }
  CPlotInformationVw* Open() {
    m_pView = dynamic_cast<CPlotInformationVw*>(OpenWindow(RUNTIME_CLASS(CPlotInformationVw)));
    return m_pView;
  }
  void Answer(int button, std::function<void(ModalDialog&)> before = {}) {
    m_interaction.QueueDialogAnswer(button, std::move(before));
  }
  // Profile "tran.sim", then Next.
  void ChooseProfile() {
    Answer(ID_WIZNEXT, [](ModalDialog& run) {
      EXPECT_EQ(Entries(PageOf(run)), (std::vector<std::string>{"tran.sim"}));
      Pick(PageOf(run), "tran.sim");
    });
  }
  std::string Cell(ROWCOL row, int id) { return m_pView->GetValueRowCol(row, m_pView->Col(id)).str(); }
  // Plot 1, shown in the grid: the measurement against R1, C1 held at its
  // value in the run given (a run there is not leaves the plot stale).
  void ShowMeasurementPlot(int constantRun) {
    CQXPPlotData& data = Manager()->GetPPlotData();
    for (auto& item : data.GetParameters()) {
      item.SetRole(item.GetRefDes() == "R1" ? PPLOT_ROLE_X_AXIS : PPLOT_ROLE_CONSTANT);
    }
    data.FindParameter("C1::C")->SetConstantPosition(constantRun);
    data.FindMeasurement("tran.sim::max(v(out))")->SetRole(PPLOT_ROLE_Y_AXIS);
    data.BuildPlot(1, "");
    data.SetPlotProfile(1, "tran.sim", 0);
    m_pView->UpdateRowCount();
    m_pView->FillGrid();
  }
  // A right click on the tree item, as the mouse gives it, answered with the
  // command from the menu that shows.
  void RightClick(CTreeCtrl& tree, HTREEITEM item, UINT command) {
    // On the screen, as the user sees it: the tree lays its items out.
    tree.GetWidget()->window()->show();
    corvant::testing::ProcessPending();
    CRect text;
    ASSERT_TRUE(tree.GetItemRect(item, &text, TRUE));
    auto* widget = qobject_cast<QTreeWidget*>(tree.GetWidget());
    ASSERT_NE(widget, nullptr);
    const QPoint at = widget->viewport()->mapFrom(widget, QPoint(text.CenterPoint().x, text.CenterPoint().y));
    m_interaction.QueuePopupMenuAnswer(command);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget->viewport()->mapToGlobal(at));
    QApplication::sendEvent(widget->viewport(), &menu);
  }

  CPlotInformationVw* m_pView = nullptr;
};

TEST_F(PlotWizardTest, AMeasurementAgainstAParameterWithTheOtherHeldConstant) {
  ASSERT_NE(Open(), nullptr);
  // The profile box starts on the first profile, so Next goes on with it
  // as the box shows it, without a message.
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    EXPECT_EQ(Entries(PageOf(run)), (std::vector<std::string>{"tran.sim"}));
    EXPECT_EQ(PageOf(run).Combo()->GetCurSel(), 0);
  });
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    CPPlotSheet& sheet = SheetOf(run);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetProfileName().str(), "tran.sim");
    EXPECT_EQ(sheet.GetProfileKind(), 0);
    EXPECT_EQ(sheet.GetButtons(), kBackNext);
    // Parameters, measurements of the profile, then the trace's X axis.
    EXPECT_EQ(Entries(PageOf(run)), (std::vector<std::string>{"R1::R", "C1::C", "tran.sim::max(v(out))", "Time"}));
    Pick(PageOf(run), "R1::R");
  });
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    CPPlotSheet& sheet = SheetOf(run);
    EXPECT_EQ(Holders(sheet, PPLOT_ROLE_X_AXIS), (std::vector<std::string>{"R1::R"}));
    // Against a parameter only measurements are offered; C1 is still open,
    // so Next waits for a choice.
    EXPECT_EQ(Entries(PageOf(run)), (std::vector<std::string>{"tran.sim::max(v(out))"}));
    EXPECT_EQ(sheet.GetButtons(), PSWIZB_BACK);
    Pick(PageOf(run), "tran.sim::max(v(out))");
    EXPECT_EQ(sheet.GetButtons(), kBackNext);
  });
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    EXPECT_EQ(Entries(PageOf(run)), (std::vector<std::string>{"None", "C1::C"}));
    EXPECT_EQ(SheetOf(run).GetButtons(), kBackNext) << "None is selected";
    Pick(PageOf(run), "C1::C");
    EXPECT_EQ(SheetOf(run).GetButtons(), kBackFinish) << "the one remaining parameter is chosen";
    Pick(PageOf(run), "None");
  });
  Answer(ID_WIZFINISH, [](ModalDialog& run) {
    CPPlotSheet& sheet = SheetOf(run);
    auto& page = *DYNAMIC_DOWNCAST(CConstantPage, sheet.GetActivePage());
    EXPECT_EQ(sheet.GetButtons(), kBackNoFinish);
    CTreeCtrl& tree = *page.Tree();
    HTREEITEM root = tree.GetRootItem();
    EXPECT_EQ(tree.GetItemText(root).str(), "Constants");
    ASSERT_EQ(Children(tree, root), (std::vector<std::string>{"C1::C"}));
    HTREEITEM c1 = tree.GetChildItem(root);
    // Runs 0 and 1 share their value node.
    EXPECT_EQ(Children(tree, c1), (std::vector<std::string>{"1e-09", "2.5e-09"}));
    page.LockLeaf(Child(tree, c1, "2.5e-09"));
    EXPECT_EQ(Image(tree, Child(tree, c1, "2.5e-09")), CConstantPage::kLockedImage);
    EXPECT_EQ(sheet.GetButtons(), kBackFinish);
    page.LockLeaf(Child(tree, c1, "1e-09"));
    EXPECT_EQ(Image(tree, Child(tree, c1, "2.5e-09")), CConstantPage::kValueImage) << "the former lock is released";
    page.LockLeaf(Child(tree, c1, "2.5e-09"));
  });
  EXPECT_TRUE(m_pView->AddPlot(1));
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

  CQXPPlotSettings* plot = Manager()->GetPPlotData().GetPlot(1);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetProfileName().str(), "tran.sim");
  EXPECT_EQ(plot->GetTraceMode(), 0);
  EXPECT_EQ(m_pView->GetDataRowCount(), 1);
  EXPECT_EQ(Cell(1, CPlotInformationVw::kXAxisColumn), "R1::R");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kYAxisColumn), "tran.sim::max(v(out))");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kConstantColumn), "C1::C=2.5e-09");
  EXPECT_EQ(plot->GetStatus(), PPLOT_STATUS_VALID);
}

// The user's way through the wizard: the lists picked, the value locked
// with a right click on it and "Lock", Finish; the grid's new row shows the
// plot at once, with the instructions row below it.
TEST_F(PlotWizardTest, ATracePlotOverTwoSweptParametersIsAddedWithALockedConstant) {
  ASSERT_NE(Open(), nullptr);
  ChooseProfile();
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "Time"); });
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "tran.sim::v(out)"); });
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    Pick(PageOf(run), "R1::R");
    EXPECT_EQ(SheetOf(run).GetButtons(), kBackNext) << "C1 is left over";
  });
  Answer(ID_WIZFINISH, [this](ModalDialog& run) {
    CPPlotSheet& sheet = SheetOf(run);
    auto& page = *DYNAMIC_DOWNCAST(CConstantPage, sheet.GetActivePage());
    EXPECT_EQ(sheet.GetButtons(), kBackNoFinish);
    CTreeCtrl& tree = *page.Tree();
    HTREEITEM c1 = tree.GetChildItem(tree.GetRootItem());
    ASSERT_EQ(Children(tree, c1), (std::vector<std::string>{"1e-09", "2.5e-09"}));
    RightClick(tree, Child(tree, c1, "2.5e-09"), CConstantPage::kLockCommand);
    ASSERT_EQ(m_interaction.PopupMenus().size(), 1u) << "the Lock menu";
    EXPECT_EQ(m_interaction.PopupMenus()[0].items.at(0).text, "&Lock");
    EXPECT_EQ(Image(tree, Child(tree, c1, "2.5e-09")), CConstantPage::kLockedImage);
    EXPECT_EQ(sheet.GetButtons(), kBackFinish);
  });
  EXPECT_TRUE(m_pView->AddPlot(1));
  EXPECT_EQ(m_pView->GetDataRowCount(), 1);
  EXPECT_EQ(Cell(1, CPlotInformationVw::kNameColumn), "Plot 1");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kXAxisColumn), "Time");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kYAxisColumn), "tran.sim::v(out)");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kParameterColumn), "R1::R");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kConstantColumn), "C1::C=2.5e-09");
  CGXStyle style;
  m_pView->ComposeStyleRowCol(1, m_pView->Col(CPlotInformationVw::kNameColumn), &style);
  EXPECT_EQ(style.GetHorizontalAlignment(), DT_LEFT) << "a plot row, not the instructions row";
  EXPECT_EQ(m_pView->GetValueRowCol(2, m_pView->GetHeaderCols() + 1).str(), "Click here to add plot");
}

TEST_F(PlotWizardTest, ChoosingAnXItemTakesTheRoleFromEveryOtherHolder) {
  ASSERT_NE(Open(), nullptr);
  ChooseProfile();
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    // Two items left holding X (as a Back over an older choice can leave).
    for (CQXPPlotParameterData& item : SheetOf(run).GetParameters()) item.SetRole(PPLOT_ROLE_X_AXIS);
    Pick(PageOf(run), "Time");
  });
  Answer(ID_WIZFINISH, [](ModalDialog& run) {
    CPPlotSheet& sheet = SheetOf(run);
    EXPECT_EQ(Holders(sheet, PPLOT_ROLE_X_AXIS), (std::vector<std::string>{"tran.sim::Time"}));
    // Over time only the traces; the Y page needs more pages for R1 and C1.
    EXPECT_EQ(Entries(PageOf(run)), (std::vector<std::string>{"tran.sim::v(out)"}));
    Pick(PageOf(run), "tran.sim::v(out)");
    EXPECT_EQ(sheet.GetButtons(), kBackNext);
    ASSERT_NE(sheet.GetDlgItem(IDHELP), nullptr);
    EXPECT_FALSE(sheet.GetDlgItem(IDHELP)->GetStyle() & WS_VISIBLE) << "no Help in the wizard";
  });
  Answer(IDCANCEL);
  EXPECT_FALSE(m_pView->AddPlot(1));
  EXPECT_EQ(Manager()->GetPPlotData().GetPlot(1), nullptr) << "a cancelled wizard builds nothing";
}

// The one measurement of one value per run picked for X leaves the Y list
// empty: the page says why under it, and Next waits; Back and a parameter
// for X fill the list again and the hint goes.
TEST_F(PlotWizardTest, AMeasurementPickedForXLeavesTheYListEmptyAndThePageSaysWhy) {
  ASSERT_NE(Open(), nullptr);
  const auto hint = [](ModalDialog& run) {
    CString text;
    PageOf(run).GetDlgItemText(CYAxisVarPage::kHintText, text);
    return text.str();
  };
  ChooseProfile();
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "tran.sim::max(v(out))"); });
  Answer(ID_WIZBACK, [&](ModalDialog& run) {
    EXPECT_TRUE(Entries(PageOf(run)).empty());
    EXPECT_EQ(SheetOf(run).GetButtons(), PSWIZB_BACK);
    const std::string why = hint(run);
    EXPECT_NE(why.find("The list is empty: tran.sim::max(v(out)), on the X axis, is the only measurement"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("Go Back and choose a parameter for the X axis"), std::string::npos) << why;
  });
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "R1::R"); });
  Answer(IDCANCEL, [&](ModalDialog& run) {
    EXPECT_EQ(Entries(PageOf(run)), (std::vector<std::string>{"tran.sim::max(v(out))"}));
    EXPECT_EQ(hint(run), "") << "nothing to explain";
  });
  EXPECT_FALSE(m_pView->AddPlot(1));
}

TEST_F(PlotWizardTest, ATracePlotLocksTheOuterLevelBeforeTheInnerOne) {
  ASSERT_NE(Open(), nullptr);
  ChooseProfile();
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "Time"); });
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "tran.sim::v(out)"); });
  Answer(ID_WIZNEXT);  // no trace parameter
  Answer(ID_WIZFINISH, [this](ModalDialog& run) {
    CPPlotSheet& sheet = SheetOf(run);
    auto& page = *DYNAMIC_DOWNCAST(CConstantPage, sheet.GetActivePage());
    CTreeCtrl& tree = *page.Tree();
    EXPECT_EQ(page.GetCandidates().size(), 2u);
    HTREEITEM r1 = tree.GetChildItem(tree.GetRootItem());
    ASSERT_EQ(Children(tree, tree.GetRootItem()), (std::vector<std::string>{"R1::R"}));
    EXPECT_EQ(Children(tree, r1), (std::vector<std::string>{"1000", "2000"}));
    HTREEITEM r2000 = Child(tree, r1, "2000");
    HTREEITEM c1 = tree.GetChildItem(r2000);
    EXPECT_EQ(Children(tree, c1), (std::vector<std::string>{"1e-09", "2.5e-09"}));
    // An upper value offers Lock as a lower one does; its lock leaves C1 open.
    RightClick(tree, r2000, CConstantPage::kLockCommand);
    ASSERT_EQ(m_interaction.PopupMenus().size(), 1u) << "the Lock menu";
    EXPECT_EQ(m_interaction.PopupMenus()[0].items.at(0).text, "&Lock");
    EXPECT_EQ(Image(tree, r2000), CConstantPage::kLockedImage);
    EXPECT_EQ(sheet.GetButtons(), kBackNoFinish);
    EXPECT_EQ(Holders(sheet, PPLOT_ROLE_CONSTANT), (std::vector<std::string>{"R1::R"}));
    tree.Expand(r2000, TVE_EXPAND);  // as the user opens the value
    RightClick(tree, Child(tree, c1, "2.5e-09"), CConstantPage::kLockCommand);
    ASSERT_EQ(m_interaction.PopupMenus().size(), 2u);
    EXPECT_EQ(Image(tree, r2000), CConstantPage::kLockedImage) << "the whole path shows locked";
    EXPECT_EQ(sheet.GetButtons(), kBackFinish);
  });
  EXPECT_TRUE(m_pView->AddPlot(1));
  CQXPPlotSettings* plot = Manager()->GetPPlotData().GetPlot(1);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetTraceMode(), 1);
  EXPECT_EQ(Cell(1, CPlotInformationVw::kXAxisColumn), "Time");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kConstantColumn), "R1::R=2000,C1::C=2.5e-09");
}

TEST_F(PlotWizardTest, ModifyingAPlotOffersItsChoicesAgain) {
  ASSERT_NE(Open(), nullptr);
  ShowMeasurementPlot(0);
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    CString title;
    SheetOf(run).GetWindowText(title);
    EXPECT_EQ(title.str(), "Modify Plot");
    EXPECT_EQ(PageOf(run).Combo()->GetCurSel(), 0) << "the plot's profile";
  });
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    EXPECT_EQ(PageOf(run).SelectedItem()->GetFullName().str(), "R1::R");
    Pick(PageOf(run), "C1::C");
  });
  Answer(ID_WIZNEXT, [](ModalDialog& run) {
    EXPECT_EQ(PageOf(run).SelectedItem()->GetFullName().str(), "tran.sim::max(v(out))");
  });
  Answer(ID_WIZNEXT);
  Answer(ID_WIZFINISH, [](ModalDialog& run) {
    auto& page = *DYNAMIC_DOWNCAST(CConstantPage, SheetOf(run).GetActivePage());
    CTreeCtrl& tree = *page.Tree();
    HTREEITEM r1 = tree.GetChildItem(tree.GetRootItem());
    page.LockLeaf(Child(tree, r1, "1000"));
  });
  EXPECT_TRUE(m_pView->ModifyPlot(1));
  EXPECT_EQ(m_pView->GetDataRowCount(), 1) << "no row added";
  EXPECT_EQ(Cell(1, CPlotInformationVw::kXAxisColumn), "C1::C");
  EXPECT_EQ(Cell(1, CPlotInformationVw::kConstantColumn), "R1::R=1000");
  EXPECT_FALSE(m_pView->ModifyPlot(2)) << "an empty slot";
}

// Finishing the wizard for a new plot leaves the plots already there as
// they were: a stale plot keeps its red mark and the reason in its tip, and
// stays one that cannot be displayed.
TEST_F(PlotWizardTest, AddingAPlotLeavesAStalePlotMarked) {
  ASSERT_NE(Open(), nullptr);
  ShowMeasurementPlot(7);
  CQXPPlotData& data = Manager()->GetPPlotData();
  auto tip = [&](ROWCOL row) {
    return m_pView->LookupStyleRowCol(row, m_pView->Col(CPlotInformationVw::kStatusColumn))
        .GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)
        .str();
  };
  ASSERT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_STALE);
  const std::string stale = tip(1);
  ASSERT_NE(stale.find("C1::C, held constant,"), std::string::npos) << stale;

  ChooseProfile();
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "Time"); });
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "tran.sim::v(out)"); });
  Answer(ID_WIZNEXT, [](ModalDialog& run) { Pick(PageOf(run), "R1::R"); });
  Answer(ID_WIZFINISH, [](ModalDialog& run) {
    auto& page = *DYNAMIC_DOWNCAST(CConstantPage, SheetOf(run).GetActivePage());
    CTreeCtrl& tree = *page.Tree();
    HTREEITEM c1 = tree.GetChildItem(tree.GetRootItem());
    page.LockLeaf(Child(tree, c1, "2.5e-09"));
  });
  ASSERT_TRUE(m_pView->AddPlot(2));
  EXPECT_EQ(m_pView->GetDataRowCount(), 2);
  EXPECT_EQ(tip(1), stale) << "the stale plot's mark stays";
  EXPECT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_STALE);
  EXPECT_EQ(tip(2), "") << "the new plot is valid";

  // Its menu offers no Display, as its mark says.
  ASSERT_TRUE(m_pView->SetCurrentCell(1, m_pView->Col(CPlotInformationVw::kNameColumn)));
  const CPoint at = m_pView->CalcRectFromRowCol(1, m_pView->Col(CPlotInformationVw::kNameColumn)).CenterPoint();
  m_pView->OnRButtonClickedRowCol(1, m_pView->Col(CPlotInformationVw::kNameColumn), MK_RBUTTON, at);
  ASSERT_EQ(m_interaction.PopupMenus().size(), 1u);
  for (const auto& item : m_interaction.PopupMenus()[0].items) {
    if (item.id == CPlotInformationVw::kMenuDisplayCommand) {
      EXPECT_FALSE(item.enabled) << "Display Plot";
    }
  }
}

TEST_F(PlotWizardTest, TheGridRefusesToAddWithoutResultsOrBeyondTenPlots) {
  SetItems({});
  ASSERT_NE(Open(), nullptr);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_pView->OnInstructionsRowClick(1, 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(m_pView->CanRunPlotCommand(kAddPlotCommand));
}

TEST_F(PlotWizardTest, WithTenPlotsNothingMoreIsAdded) {
  ASSERT_NE(Open(), nullptr);
  CQXPPlotData& data = Manager()->GetPPlotData();
  data.FindParameter("R1::R")->SetRole(PPLOT_ROLE_X_AXIS);
  data.FindMeasurement("tran.sim::max(v(out))")->SetRole(PPLOT_ROLE_Y_AXIS);
  for (int slot = 1; slot <= CQXPPlotData::kPlotSlots; ++slot) data.BuildPlot(slot, "");
  m_pView->UpdateRowCount();
  m_pView->FillGrid();
  EXPECT_FALSE(m_pView->CanRunPlotCommand(kAddPlotCommand));
  m_pView->OnPlotCommand(kAddPlotCommand);  // no wizard queued: none may open
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_pView->OnInstructionsRowClick(11, 1);
  EXPECT_EQ(Messages().size(), 1u);

  ASSERT_TRUE(m_pView->SetCurrentCell(3, m_pView->Col(CPlotInformationVw::kNameColumn)));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(CPlotInformationVw::kMenuId));
  CMenu* popup = menu.GetSubMenu(0);
  m_pView->EnablePlotMenu(*popup, 3);
  const auto enabled = [popup](UINT id) { return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0; };
  EXPECT_FALSE(enabled(CPlotInformationVw::kMenuAddCommand)) << "all ten slots hold plots";
  EXPECT_TRUE(enabled(CPlotInformationVw::kMenuModifyCommand));
  EXPECT_FALSE(enabled(CPlotInformationVw::kMenuDisplayCommand)) << "C1 is not held: the plot is stale";
  m_pView->OnPlotMenuCommand(CPlotInformationVw::kMenuDeleteCommand, 3);
  EXPECT_EQ(m_pView->GetDataRowCount(), 9);
}

}  // namespace
}  // namespace corvant::pplot::testing
