// The help viewer shows local pages, follows their links, goes back,
// forward and to its contents, refuses what it cannot read, can be used
// over a modal dialog, and takes the focus only when asked to.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <fstream>
#include <string>

#include "platform/helpsys/HelpPlacement.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/WindowInput.h"

namespace {

using corvant::helpsys::HelpViewerBrowser;
using corvant::testing::ClickThroughWindow;
using corvant::helpsys::HelpViewerWindow;
using corvant::helpsys::ShowHelpPage;

class HelpViewerTest : public ::testing::Test {
 protected:
  HelpViewerTest() {
    corvant::testing::TestApplication();
    Write("index.html", "<html><head><title>Contents</title></head><body><a href=\"b.html\">B</a></body></html>");
    Write("b.html", "<html><head><title>Page B</title></head><body>bee</body></html>");
  }
  ~HelpViewerTest() override { corvant::helpsys::CloseHelpViewer(); }

  std::string Path(const std::string& name) const { return (m_dir / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  static QAction* Tool(const QString& text) {
    for (QAction* action : HelpViewerWindow()->findChild<QToolBar*>()->actions())
      if (action->text() == text) return action;
    return nullptr;
  }
  static std::string Shown() { return HelpViewerBrowser()->source().toLocalFile().toStdString(); }

  corvant::testing::TempDir m_dir;
};

TEST_F(HelpViewerTest, ShowsThePageFollowsLinksAndGoesBackForwardAndToTheContents) {
  ASSERT_TRUE(ShowHelpPage(Path("index.html"), Path("index.html")));
  ASSERT_NE(HelpViewerWindow(), nullptr);
  EXPECT_TRUE(HelpViewerWindow()->isVisible());
  EXPECT_EQ(HelpViewerWindow()->windowTitle().toStdString(), "Contents - Corvant Help");
  EXPECT_FALSE(Tool("Back")->isEnabled());

  ASSERT_TRUE(ShowHelpPage(Path("b.html")));
  EXPECT_EQ(Shown(), Path("b.html"));
  EXPECT_NE(HelpViewerBrowser()->toPlainText().indexOf("bee"), -1);
  EXPECT_EQ(HelpViewerWindow()->windowTitle().toStdString(), "Page B - Corvant Help");
  ASSERT_TRUE(Tool("Back")->isEnabled());
  Tool("Back")->trigger();
  EXPECT_EQ(Shown(), Path("index.html"));
  Tool("Forward")->trigger();
  EXPECT_EQ(Shown(), Path("b.html"));
  Tool("Contents")->trigger();
  EXPECT_EQ(Shown(), Path("index.html"));

  // A place on a page.
  ASSERT_TRUE(ShowHelpPage(Path("b.html") + "#part"));
  EXPECT_EQ(Shown(), Path("b.html"));
  EXPECT_EQ(HelpViewerBrowser()->source().fragment().toStdString(), "part");
}

TEST_F(HelpViewerTest, APageThatCannotBeReadShowsNothing) {
  EXPECT_FALSE(ShowHelpPage(Path("missing.html")));
  EXPECT_FALSE(ShowHelpPage(Path("missing.html") + "#part"));
  EXPECT_EQ(HelpViewerWindow(), nullptr);
  EXPECT_FALSE(ShowHelpPage(m_dir.Path().string()));
  ASSERT_TRUE(ShowHelpPage(Path("b.html")));
  EXPECT_FALSE(ShowHelpPage(Path("missing.html")));
  EXPECT_EQ(Shown(), Path("b.html"));
}

// Help asked for from a modal dialog takes input beside the dialog while
// the dialog waits; whichever of the two goes first, and whether the viewer
// is closed or minimised out of sight, the dialog and the window under it
// take input again.
TEST_F(HelpViewerTest, BesideAModalDialogBothTakeInputWhicheverGoesFirst) {
  enum class Gone { Closed, Minimised };
  const struct Case {
    const char* name;
    Gone viewer;
    bool viewerFirst;
  } cases[] = {
      {"viewer closed, then the dialog", Gone::Closed, true},
      {"viewer minimised, then the dialog", Gone::Minimised, true},
      {"dialog, then the viewer closed", Gone::Closed, false},
      {"dialog, then the viewer minimised", Gone::Minimised, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget main;
    auto* mainButton = new QPushButton("Main", &main);
    int mainClicks = 0;
    QObject::connect(mainButton, &QPushButton::clicked, [&] { ++mainClicks; });
    main.show();
    const auto leaveViewer = [&] {
      if (c.viewer == Gone::Closed) HelpViewerWindow()->windowHandle()->close();
      else HelpViewerWindow()->showMinimized();
    };
    QDialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QTimer::singleShot(0, &dialog, [&] {
      ASSERT_TRUE(ShowHelpPage(Path("b.html"), Path("index.html")));
      ClickThroughWindow(HelpViewerWindow()->findChild<QToolBar*>()->widgetForAction(Tool("Contents")));
      EXPECT_EQ(Shown(), Path("index.html")) << "the viewer takes clicks while the dialog waits";
      if (c.viewerFirst) leaveViewer();
      ClickThroughWindow(ok);
      if (dialog.isVisible()) dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << "the dialog takes clicks";
    if (!c.viewerFirst) {
      ASSERT_TRUE(HelpViewerWindow()->isVisible());
      ClickThroughWindow(HelpViewerWindow()->findChild<QToolBar*>()->widgetForAction(Tool("Back")));
      EXPECT_EQ(Shown(), Path("b.html")) << "the viewer takes clicks once its dialog has gone";
      leaveViewer();
    }
    ClickThroughWindow(mainButton);
    EXPECT_EQ(mainClicks, 1) << "the window under the dialog takes clicks";
    corvant::helpsys::CloseHelpViewer();
  }
}

// The viewer never runs off the screen, and stands beside the dialog that
// asked for it: where the dialog leaves room, the whole viewer fits there;
// where it leaves less, the viewer shrinks to the widest room, down to a
// readable size; only where no side has that does it cover the dialog, in
// the corner farthest from it.
TEST(HelpPlacement, TheViewerFitsTheScreenBesideTheDialogThatAskedForIt) {
  const QSize wanted(772, 676);
  const QSize least(372, 336);
  struct Case {
    const char* name;
    QRect screen;
    QRect asker;
    bool beside;      // clear of the asker
    QSize size;       // the viewer's size
  } cases[] = {
      {"no dialog, 1600x1000", {0, 0, 1600, 1000}, {}, true, wanted},
      {"no dialog, 1280x800 less a panel", {0, 0, 1280, 770}, {}, true, wanted},
      {"a small screen", {0, 0, 800, 600}, {}, true, {772, 600}},
      {"a dialog at the left, 1600x1000", {0, 0, 1600, 1000}, {100, 200, 400, 500}, true, wanted},
      {"a dialog at the right", {0, 0, 1600, 1000}, {1100, 200, 400, 500}, true, wanted},
      {"a dialog in the middle, 1280x800", {0, 0, 1280, 800}, {440, 150, 400, 500}, true, {432, 676}},
      {"a wide dialog, room below", {0, 0, 1280, 800}, {100, 20, 1080, 300}, true, {772, 472}},
      {"a dialog over the whole screen", {0, 0, 1280, 800}, {0, 0, 1280, 800}, false, wanted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = corvant::helpsys::PlaceHelpWindow(c.screen, c.asker, wanted, least);
    EXPECT_TRUE(c.screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height();
    EXPECT_EQ(placed.size(), c.size);
    if (!c.asker.isNull()) {
      EXPECT_EQ(!placed.intersects(c.asker), c.beside);
    }
  }
}

// Help asked for from a dialog comes up beside it, on the screen.
TEST_F(HelpViewerTest, OverADialogTheViewerStandsBesideIt) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect available = screen->availableGeometry();
  QDialog dialog;
  dialog.setGeometry(available.left() + 20, available.top() + 40, 240, 200);
  QRect viewer;
  QRect asker;
  QTimer::singleShot(0, &dialog, [&] {
    ShowHelpPage(Path("b.html"));
    viewer = HelpViewerWindow()->frameGeometry();
    asker = dialog.frameGeometry();
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(available.contains(viewer)) << viewer.width() << "x" << viewer.height();
  EXPECT_FALSE(viewer.intersects(asker));
}

// A page shown beside the window being worked in is shown without taking
// the focus from it (the offscreen platform activates every window it
// shows, so the request is what can be seen here); help a person asked for
// takes the focus.
TEST_F(HelpViewerTest, APageShownBesideAWindowDoesNotAskForTheFocus) {
  ASSERT_TRUE(ShowHelpPage(Path("b.html"), {}, corvant::helpsys::HelpFocus::Leave));
  EXPECT_TRUE(HelpViewerWindow()->isVisible());
  EXPECT_TRUE(HelpViewerWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
  QWidget work;
  work.show();
  work.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&work));
  ASSERT_TRUE(ShowHelpPage(Path("index.html")));
  EXPECT_FALSE(HelpViewerWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(QTest::qWaitForWindowActive(HelpViewerWindow()));
}

}  // namespace
