// The help viewer shows local pages, follows their links, goes back,
// forward and to its contents, refuses what it cannot read, can be used
// over a modal dialog, and takes the focus only when asked to.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <fstream>
#include <string>

#include "platform/helpsys/HelpViewer.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"

namespace {

using corvant::helpsys::HelpViewerBrowser;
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

// Help asked for from a modal dialog takes input while the dialog waits.
TEST_F(HelpViewerTest, OverAModalDialogTheViewerIsModalToo) {
  QDialog dialog;
  bool modalHelp = false;
  bool plainAfter = false;
  QTimer::singleShot(0, &dialog, [&] {
    ShowHelpPage(Path("b.html"));
    modalHelp = HelpViewerWindow()->isModal() && !QApplication::activeModalWidget()->isHidden();
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(modalHelp);
  ShowHelpPage(Path("index.html"));
  plainAfter = !HelpViewerWindow()->isModal();
  EXPECT_TRUE(plainAfter);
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
