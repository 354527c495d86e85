/*
 * Drives the integration against a real frame window that has a toolbar manager. Toolbars, images
 * and window buttons are built from the sample XML. A single toolbar can be picked by name, a
 * missing bitmap resource fails without stopping the others, and a scope's key table turns key
 * presses into commands. The fixture loads the sample before it makes the frame, then sets the
 * frame as the application's main window; the destructor clears that before closing the frame.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/FrameTest.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECComboBtn.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/toolkit/SECMDIFrameWnd.h"
#include "platform/toolkit/SECToolBarManager.h"
#include "platform/uixml/ZkPrmUIIntegration.h"
#include "platform/uixml/tests/UIXmlSample.h"

namespace zk::testing {
namespace {

// A main window with a toolbar manager that logs the commands it gets: the
// program's own and those of the XML range.
class LoggingFrame : public SECMDIFrameWnd {
 public:
  // The frame owns its manager, which exists before any toolbar is loaded and is deleted with the
  // frame.
  LoggingFrame() { m_pControlBarManager = new SECToolBarManager(this, nullptr); }
  ~LoggingFrame() override { delete m_pControlBarManager; }
  // Every command the frame handled, in arrival order: 57601 through OnOpen, and the XML range
  // through OnXmlCommand with its id.
  std::vector<UINT> commands;

 protected:
  void OnOpen() { commands.push_back(57601); }
  void OnXmlCommand(UINT nID) { commands.push_back(nID); }
  DECLARE_MESSAGE_MAP()
};

// One handler takes the whole XML range, so any command in it is logged with its own id.
BEGIN_MESSAGE_MAP(LoggingFrame, SECMDIFrameWnd)
  ON_COMMAND(57601, OnOpen)
  ON_COMMAND_RANGE(kFirstXmlCommand, kLastXmlCommand, OnXmlCommand)
END_MESSAGE_MAP()

class ZkPrmUIFrameTest : public corvant::testing::FrameTest<LoggingFrame, 128> {
 protected:
  ZkPrmUIFrameTest() : m_integration(kFirstXmlCommand, kLastXmlCommand, kBaseId, kProduct) {
    std::string error;
    EXPECT_TRUE(m_integration.LoadToolXML(kSampleXml, &error)) << error;
    MakeFrame();
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableBmpMenus(TRUE, TRUE);
    m_pFrame->ShowWindow(SW_SHOW);
    // The main window is set only once the frame is shown; the destructor clears it first, so the
    // application never points at a closed frame.
    m_app.m_pMainWnd = m_pFrame;
  }
  ~ZkPrmUIFrameTest() override {
    m_app.m_pMainWnd = nullptr;
    CloseFrame();
  }

  SECToolBarManager* Manager() const { return m_pFrame->GetControlBarManager(); }

  corvant::testing::ScriptedInteraction m_interaction;
  CWinApp m_app{"UIXmlTests"};
  CZkPrmUIIntegration m_integration;
};

// Returns the ids of the bar's buttons in order, with separators as ID_SEPARATOR. A null bar gives
// an empty list, so a missing bar fails the comparison instead of crashing.
std::vector<UINT> ButtonsOf(const SECCustomToolBar* toolBar) {
  std::vector<UINT> ids;
  for (int i = 0; toolBar && i < toolBar->GetBtnCount(); ++i) ids.push_back(toolBar->GetItemID(i));
  return ids;
}

TEST_F(ZkPrmUIFrameTest, ToolbarsWithTheirImagesAndWindowButtonsAreMadeFromTheXml) {
  ASSERT_TRUE(m_integration.LoadToolbar(Manager()));
  // Only bitmaps for toolbars or all are added here. 19000's image lives in a menus-only bitmap,
  // so it stays absent until LoadMenuBitMap.
  ASSERT_TRUE(m_integration.LoadToolbarBitmaps(Manager()));
  EXPECT_FALSE(Manager()->GetButtonImage(57601).isNull());
  EXPECT_EQ(Manager()->GetButtonImage(57601).size(), QSize(16, 15));
  EXPECT_TRUE(Manager()->GetButtonImage(19000).isNull()) << "that image is for menus";
  ASSERT_TRUE(m_integration.LoadMenuBitMap(Manager()));
  EXPECT_FALSE(Manager()->GetButtonImage(19000).isNull());
  EXPECT_FALSE(m_pFrame->GetMenuImage(19000).isNull()) << "the frame's bitmap menus show it";

  // The button map the frame makes of the library's entries.
  std::vector<SECBtnMapEntry> map;
  // Kind 1 gets the combo button class and any other kind the standard class. The zero-kind entry
  // ends the loop, and a default entry then closes the map the manager reads.
  for (const ZkPrmToolbarButton* entry = m_integration.GetToolbarButtons(); entry->nKind != 0; ++entry) {
    SECButtonClass* buttonClass = entry->nKind == 1 ? SECComboBtn::GetButtonClass() : SECStdBtn::GetButtonClass();
    map.push_back({buttonClass, entry->nID, entry->nStyle, entry->nControlID, entry->nWidth, entry->dwControlStyle});
  }
  map.emplace_back();
  Manager()->SetButtonMap(map.data());
  ASSERT_TRUE(Manager()->SetDefaultDockState());

  ASSERT_EQ(Manager()->GetToolBarCount(), 3);
  EXPECT_EQ(ButtonsOf(Manager()->ToolBarFromID(kBaseId)), (std::vector<UINT>{57601, ID_SEPARATOR, 57603}));
  SECCustomToolBar* analysis = Manager()->ToolBarFromID(59397);
  // The offered-only 32887 is not placed on the bar, but the split button 309 is.
  EXPECT_EQ(ButtonsOf(analysis), (std::vector<UINT>{313, 309})) << "32887 is only offered";
  ASSERT_NE(analysis, nullptr);
  CString title;
  analysis->GetWindowText(title);
  EXPECT_EQ(title, "Analysis");
  auto* bar = qobject_cast<QToolBar*>(analysis->GetWidget());
  ASSERT_NE(bar, nullptr);
  // dock="left" in the XML puts the bar in the main window's left area.
  EXPECT_EQ(m_pFrame->GetMainWindow()->toolBarArea(bar), Qt::LeftToolBarArea);
  EXPECT_NE(analysis->GetDlgItem(254), nullptr) << "the combo box of the analysis selector";
  // Hidden, the third toolbar without an id, sits at base id plus 2 even though it is not
  // customisable.
  EXPECT_EQ(ButtonsOf(Manager()->ToolBarFromID(kBaseId + 2)), std::vector<UINT>{303});

  // The map points into the local vector, which ends with the test, so it is cleared first.
  Manager()->SetButtonMap(nullptr);
}

TEST_F(ZkPrmUIFrameTest, ANamedToolbarAloneOrNothingWithoutAManagerOrAMatch) {
  // Without a manager, both loads fail. A name matching no toolbar fails too, while Hidden is
  // loaded alone.
  EXPECT_FALSE(m_integration.LoadToolbar(nullptr));
  EXPECT_FALSE(m_integration.LoadToolbarBitmaps(nullptr));
  EXPECT_FALSE(m_integration.LoadToolbar(Manager(), CZkPrmString("Zoom")));
  ASSERT_TRUE(m_integration.LoadToolbar(Manager(), CZkPrmString("Hidden")));
  ASSERT_TRUE(Manager()->SetDefaultDockState());
  EXPECT_EQ(Manager()->GetToolBarCount(), 1);
  EXPECT_NE(Manager()->ToolBarFromID(kBaseId + 2), nullptr);
}

TEST_F(ZkPrmUIFrameTest, AMissingBitmapResourceFailsWhileTheOthersStillLoad) {
  CZkPrmUIIntegration integration;
  ASSERT_TRUE(integration.LoadToolXML("<uixml product='P' version='1'><bitmaps>"
                                      "<bitmap resource='4711' width='16' height='15'><image command='1'/></bitmap>"
                                      "<bitmap resource='128' width='16' height='15'><image command='2'/></bitmap>"
                                      "</bitmaps></uixml>"));
  // Resource 4711 is expected not to exist. The call reports failure, yet the image from resource
  // 128 is still loaded.
  EXPECT_FALSE(integration.LoadToolbarBitmaps(Manager()));
  EXPECT_TRUE(Manager()->GetButtonImage(1).isNull());
  EXPECT_FALSE(Manager()->GetButtonImage(2).isNull());
}

TEST_F(ZkPrmUIFrameTest, AKeyOfTheScopesTableBecomesItsCommand) {
  // Default's table maps Ctrl+O to 57601 and Ctrl+S to 19000; Profile's Ctrl+S for 57603 is not in
  // it.
  m_pFrame->m_hAccelTable = m_integration.LoadAcceleratorTable(CZkPrmString("Default"));
  ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
  const auto press = [this](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(m_pFrame->GetWidget(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(m_pFrame->GetWidget(), &up);
  };
  press(Qt::Key_O, Qt::ControlModifier);
  press(Qt::Key_S, Qt::ControlModifier);
  // A bare S has no key, so it adds nothing to the log.
  press(Qt::Key_S, Qt::NoModifier);
  EXPECT_EQ(m_pFrame->commands, (std::vector<UINT>{57601, 19000}));
  // The test made the table, so it destroys it and clears the frame's handle before the frame
  // closes.
  DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
  m_pFrame->m_hAccelTable = nullptr;
}

}  // namespace
}  // namespace zk::testing
