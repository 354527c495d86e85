/*
 * Tests the main frame's toolbars, the combo button on the zoom bar, the customise page and the
 * branded menu bar. The fixture opens the frame, looks up the file and zoom bars by ID, then lays
 * out and processes Qt events so item rectangles are real before any hit test. UseIntegration
 * installs an integration object through a global and a getter; the destructor clears both so no
 * object is left behind for later tests. With an integration, tooltips and pane 0 text come from
 * its loaded command texts; without one, the toolkit's tooltip stays.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>

#include "core/frame/QXBrandedMenuBar.h"
#include "core/frame/UIIntegrationSource.h"
#include "core/frame/ZWComboBtn.h"
#include "core/frame/ZWCustomToolBar.h"
#include "core/frame/ZWToolBarPage.h"
#include "core/tests/MainFrameFixture.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/toolkit/SECMDIFrameWnd.h"
#include "platform/toolkit/SECToolBarManager.h"
#include "platform/uixml/ZkPrmUIIntegration.h"

namespace corvant::core::testing {
namespace {

// The midpoint of the item's rectangle, in the bar's coordinates, with integer division.
CPoint CenterOf(const SECCustomToolBar& bar, int index) {
  CRect rect;
  bar.GetItemRect(index, &rect);
  return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// SetUIIntegrationSource takes a function, so the object is reached through this pointer. The
// integration must stay alive until the fixture's destructor clears the pointer.
zk::CZkPrmUIIntegration* g_integration = nullptr;
zk::CZkPrmUIIntegration* TestIntegration() { return g_integration; }

class ZWToolBarTest : public MainFrameTest {
 protected:
  ZWToolBarTest() {
    OpenFrame();
    m_fileBar = m_pFrame->GetControlBarManager()->ToolBarFromID(kFileBar);
    m_zoomBar = m_pFrame->GetControlBarManager()->ToolBarFromID(kZoomBar);
    m_pFrame->RecalcLayout();
    QCoreApplication::processEvents();
  }
  ~ZWToolBarTest() override {
    SetUIIntegrationSource(nullptr);
    g_integration = nullptr;
  }
  void UseIntegration(zk::CZkPrmUIIntegration& integration) {
    g_integration = &integration;
    SetUIIntegrationSource(&TestIntegration);
  }
  // The zoom bar's first button; dynamic_cast yields null if it is not a CZWComboBtn.
  CZWComboBtn* EngineSelector() { return dynamic_cast<CZWComboBtn*>(m_zoomBar->GetButton(0)); }

  SECCustomToolBar* m_fileBar = nullptr;
  SECCustomToolBar* m_zoomBar = nullptr;
};

TEST_F(ZWToolBarTest, WithXmlMenusTheTooltipAndStatusTextComeFromTheIntegrationLibrary) {
  zk::CZkPrmUIIntegration integration;
  ASSERT_TRUE(integration.LoadCommandTexts(
      "<commands><command id='57601' tooltip='Open a profile' status='Opens an analysis profile'/></commands>"));
  UseIntegration(integration);
  CZWStatusBar* statusBar = m_pFrame->GetStatusBar();
  // The XML gives texts to item 0's command, and hovering it sets both the tooltip and status pane
  // 0.
  EXPECT_EQ(m_fileBar->GetToolTipAt(CenterOf(*m_fileBar, 0)), "Open a profile");
  EXPECT_EQ(statusBar->GetPaneText(0), "Opens an analysis profile");
  // A command without texts empties both.
  EXPECT_EQ(m_fileBar->GetToolTipAt(CenterOf(*m_fileBar, 1)), "");
  EXPECT_EQ(statusBar->GetPaneText(0), "");
  TOOLINFO none;
  // Item 2 is a gap between buttons: the hit test returns -1 and leaves no text.
  EXPECT_EQ(m_fileBar->OnToolHitTest(CenterOf(*m_fileBar, 2), &none), -1) << "a gap";
  EXPECT_EQ(none.lpszText, nullptr);
}

TEST_F(ZWToolBarTest, WithoutAnIntegrationObjectTheToolkitTooltipStays) {
  m_pFrame->GetStatusBar()->SetPaneText(0, "kept");
  // Item 1's tooltip comes from the toolkit, and pane 0 keeps what was set before.
  EXPECT_EQ(m_fileBar->GetToolTipAt(CenterOf(*m_fileBar, 1)), "Save");
  EXPECT_EQ(m_pFrame->GetStatusBar()->GetPaneText(0), "kept");
}

TEST_F(ZWToolBarTest, TheComboButtonsTooltipIsSetWithZwTtmSetText) {
  CZWComboBtn* selector = EngineSelector();
  ASSERT_NE(selector, nullptr);
  // The message is registered by name, so asking for it again yields the same ID.
  EXPECT_EQ(CZWComboBtn::GetSetToolTipMessage(), RegisterWindowMessage("ZW_TTM_SETTEXT"));
  const UINT setText = CZWComboBtn::GetSetToolTipMessage();
  SECToolBarManager* manager = m_pFrame->GetControlBarManager();
  // InformBtns sends the message to the buttons with that command ID, and the LPARAM carries the
  // text pointer.
  EXPECT_EQ(manager->InformBtns(kEngineSelector, setText, 0, reinterpret_cast<LPARAM>("Modified LSQ")), 0);
  EXPECT_EQ(selector->GetToolTip(), "Modified LSQ");

  TOOLINFO info;
  // The hit test returns the command ID. The tip is registered against the toolbar's window, and
  // the combo's own window is its ID, as TTF_IDISHWND shows.
  EXPECT_EQ(selector->OnToolHitTest(CPoint(1, 1), &info), static_cast<INT_PTR>(kEngineSelector));
  EXPECT_EQ(info.hwnd, m_zoomBar->GetSafeHwnd());
  EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(selector->GetSafeHwnd()));
  EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
  EXPECT_TRUE(info.uFlags & TTF_NOTBUTTON);
  EXPECT_TRUE(info.uFlags & TTF_CENTERTIP);
  EXPECT_STREQ(info.lpszText, "Modified LSQ");

  // No text empties it; the tip is then asked of the toolbar when it shows.
  manager->InformBtns(kEngineSelector, setText, 0, 0);
  EXPECT_EQ(selector->GetToolTip(), "");
  TOOLINFO empty;
  selector->OnToolHitTest(CPoint(1, 1), &empty);
  EXPECT_TRUE(empty.IsTextCallback());
  EXPECT_EQ(selector->OnToolHitTest(CPoint(1, 1), nullptr), static_cast<INT_PTR>(kEngineSelector));
}

TEST_F(ZWToolBarTest, TheComboButtonMakesItsOwnFont) {
  CFont* font = EngineSelector()->GetFont();
  ASSERT_NE(font, nullptr);
  LOGFONT record;
  ASSERT_GT(font->GetLogFont(&record), 0);
  EXPECT_STREQ(record.lfFaceName, "MS Sans Serif");
  // An 8-point font at 96 DPI: MulDiv(8, 96, 72) rounds 10.67 to 11, negated to ask for that
  // character height.
  EXPECT_EQ(record.lfHeight, -MulDiv(8, 96, 72));
  EXPECT_EQ(record.lfWeight, FW_NORMAL);
}

TEST_F(ZWToolBarTest, TheToolBarIsNotDrawnIntoOtherContexts) {
  CRecordingDC dc;
  // WM_PRINTCLIENT returns 0, and the recording context shows that no drawing call reached it.
  EXPECT_EQ(m_fileBar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)), 0), 0);
  EXPECT_TRUE(dc.Ops().empty());
}

TEST_F(ZWToolBarTest, TheCustomisationPageHasNoLargeButtonsOption) {
  CZWToolBarPage page(m_pFrame->GetControlBarManager());
  CPropertySheet sheet("Customize", m_pFrame);
  sheet.AddPage(&page);
  // The callback runs while the sheet is modal, so the page's controls exist. The IDCANCEL answer
  // then closes the sheet.
  m_interaction.QueueDialogAnswer(IDCANCEL, [&page](platform::ModalDialog&) {
    ASSERT_NE(page.GetDlgItem(IDC_TOOLBAR_LARGEBUTTONS), nullptr);
    EXPECT_FALSE(page.GetDlgItem(IDC_TOOLBAR_LARGEBUTTONS)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(page.GetDlgItem(IDC_TOOLBAR_TOOLTIPS)->GetStyle() & WS_VISIBLE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// The old resource menus' frame: a toolkit frame with the branded menu bar.
class BrandedMenuFrame : public SECMDIFrameWnd {
 public:
  // The frame owns the menu bar it creates and deletes it in its destructor.
  BrandedMenuFrame() { m_pMenuBar = new QXBrandedMenuBar; }
  ~BrandedMenuFrame() override { delete m_pMenuBar; }
};

class QXBrandedMenuBarTest : public MainFrameTest {
 protected:
  QXBrandedMenuBarTest() {
    m_pMenuFrame = new BrandedMenuFrame;
    EXPECT_TRUE(m_pMenuFrame->LoadFrame(128));
    m_pMenuFrame->MoveWindow(0, 0, 800, 400);
    m_pMenuFrame->ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    m_bar = qobject_cast<QMenuBar*>(m_pMenuFrame->GetMenuBar()->GetWidget());
  }
  ~QXBrandedMenuBarTest() override {
    // A Press on a title can leave its popup menu open, so it is hidden before the frame is
    // destroyed.
    if (m_bar && m_bar->activeAction() && m_bar->activeAction()->menu()) m_bar->activeAction()->menu()->hide();
    m_pMenuFrame->DestroyWindow();
  }
  // A press of the left button at the point of the bar, as Qt delivers it.
  void Press(const QPoint& at) {
    // The event carries the bar-local point and its screen position from mapToGlobal.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(m_bar->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_bar, &press);
  }

  BrandedMenuFrame* m_pMenuFrame = nullptr;
  QMenuBar* m_bar = nullptr;
};

TEST_F(QXBrandedMenuBarTest, AClickOpensAMenuOnlyOnATitle) {
  ASSERT_NE(m_bar, nullptr);
  EXPECT_TRUE(dynamic_cast<QXBrandedMenuBar*>(m_pMenuFrame->GetMenuBar())->CoolBorders());
  // Three pixels in from the bar's right edge, at half its height, the 800-pixel-wide frame leaves
  // empty bar past the titles.
  Press(QPoint(m_bar->width() - 3, m_bar->height() / 2));
  EXPECT_EQ(m_bar->activeAction(), nullptr) << "an empty part of the bar does nothing";
  Press(m_bar->actionGeometry(m_bar->actions().first()).center());
  EXPECT_EQ(m_bar->activeAction(), m_bar->actions().first());
}

}  // namespace
}  // namespace corvant::core::testing
