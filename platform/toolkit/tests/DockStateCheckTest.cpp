/*
 * Tests IsWholeDockState, which judges a layout saved by QMainWindow::saveState before
 * restoreState reads it. The fixture builds a shown window with toolbars on two lines, on the side
 * and hidden, and with docked panes split, tabbed and hidden. One test checks that layouts Qt
 * saves itself, including after a pane floats and a toolbar turns vertical, pass and restore. The
 * other builds damaged layouts byte by byte with StateBytes and checks each one is refused, or,
 * when it passes, that Qt restores it.
 */
#include "platform/toolkit/DockStateCheck.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDockWidget>
#include <QIODevice>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>
#include <initializer_list>

#include "platform/testing/GuiApplication.h"

namespace corvant::testing {
namespace {

using corvant::platform::IsWholeDockState;

// A main window with the kinds of bars the program has: toolbars on two
// lines, one on the side, one hidden; docked panes split, tabbed, floating
// and hidden.
class DockStateCheckTest : public ::testing::Test {
 protected:
  DockStateCheckTest() {
    // Widgets need a GUI application, so it is made before the window.
    TestApplication();
    m_window.setCentralWidget(new QWidget);
    for (const char* name : {"standard", "analysis", "view"}) AddToolBar(Qt::TopToolBarArea, name);
    // The break puts "second line" on a toolbar row of its own.
    m_window.insertToolBarBreak(AddToolBar(Qt::TopToolBarArea, "second line"));
    AddToolBar(Qt::LeftToolBarArea, "side");
    AddToolBar(Qt::TopToolBarArea, "hidden")->hide();
    QDockWidget* output = AddDock(Qt::BottomDockWidgetArea, "output");
    m_window.splitDockWidget(output, AddDock(Qt::BottomDockWidgetArea, "shell"), Qt::Horizontal);
    // Tabifying places "messages" in the same tab group as "output", which is itself split beside
    // "shell".
    m_window.tabifyDockWidget(output, AddDock(Qt::BottomDockWidgetArea, "messages"));
    AddDock(Qt::RightDockWidgetArea, "hidden pane")->hide();
    m_window.resize(900, 700);
    m_window.show();
    // Lets the shown window finish its layout before a test saves its state.
    ProcessPending();
  }

  QToolBar* AddToolBar(Qt::ToolBarArea area, const char* name) {
    QToolBar* bar = new QToolBar(name, &m_window);
    // saveState and restoreState match bars by object name, so each bar gets a distinct one.
    bar->setObjectName(name);
    bar->addAction(name);
    m_window.addToolBar(area, bar);
    return bar;
  }

  QDockWidget* AddDock(Qt::DockWidgetArea area, const char* name) {
    QDockWidget* dock = new QDockWidget(name, &m_window);
    dock->setObjectName(name);
    dock->setWidget(new QWidget);
    m_window.addDockWidget(area, dock);
    return dock;
  }

  QMainWindow m_window;
};

TEST_F(DockStateCheckTest, EveryLayoutTheWindowSavesIsWholeAndOpensAgain) {
  const QByteArray docked = m_window.saveState();
  EXPECT_TRUE(IsWholeDockState(docked));

  QDockWidget* floating = m_window.findChild<QDockWidget*>("shell");
  floating->setFloating(true);
  m_window.findChild<QToolBar*>("side")->setOrientation(Qt::Vertical);
  ProcessPending();
  const QByteArray moved = m_window.saveState();
  EXPECT_TRUE(IsWholeDockState(moved));
  // Restoring the first layout must dock the floating pane again, and the moved layout must then
  // restore as well.
  EXPECT_TRUE(m_window.restoreState(docked));
  ProcessPending();
  EXPECT_FALSE(floating->isFloating());
  EXPECT_TRUE(m_window.restoreState(moved));

  QMainWindow bare;
  // A window without any bar saves a layout that must pass too.
  EXPECT_TRUE(IsWholeDockState(bare.saveState()));
}

// Builds a stored layout in the saved form: big-endian ints, single bytes,
// from the header of a version 0 layout unless told otherwise.
class StateBytes {
 public:
  // QDataStream writes big-endian by default, which matches the saved form. withHeader false lets
  // a test write a header of its own.
  explicit StateBytes(bool withHeader = true) : m_stream(&m_bytes, QIODevice::WriteOnly) {
    if (withHeader) Ints({0xff, 0});
  }
  StateBytes& Ints(std::initializer_list<qint32> values) {
    for (qint32 value : values) m_stream << value;
    return *this;
  }
  StateBytes& Bytes(std::initializer_list<quint8> values) {
    for (quint8 value : values) m_stream << value;
    return *this;
  }
  // A QString is written as its length in bytes, as a 32-bit number, followed by UTF-16 data; a
  // hand-written length can therefore claim bytes that are not there or an odd count.
  StateBytes& Name(const QString& name) {
    m_stream << name;
    return *this;
  }
  QByteArray Get() const { return m_bytes; }

 private:
  QByteArray m_bytes;
  QDataStream m_stream;
};

// One line of toolbars in the extended form with the given area and items.
QByteArray ToolBars(qint32 lines, qint32 area, qint32 items, int itemsWritten) {
  StateBytes bytes;
  bytes.Bytes({0xfc}).Ints({lines, area, items});
  for (int i = 0; i < itemsWritten; ++i) bytes.Name("standard").Bytes({1}).Ints({0, -1, 0, 0});
  return bytes.Get();
}

// A dock area holding a bar nested the given number of splitters deep.
QByteArray NestedDocks(int depth) {
  StateBytes bytes;
  bytes.Bytes({0xfd}).Ints({1, 3, 800, 150});
  for (int level = 0; level < depth; ++level) bytes.Bytes({0xfc, 1}).Ints({1}).Bytes({0xfc}).Ints({0, 100, 0, 0});
  bytes.Bytes({0xfc, 1}).Ints({1}).Bytes({0xfb}).Name("output").Bytes({1}).Ints({0, 100, 40, 0xffffff});
  bytes.Ints({800, 400, 4, 4, 8, 8});
  return bytes.Get();
}

TEST_F(DockStateCheckTest, ADamagedLayoutIsRefusedBeforeQtReadsIt) {
  const QByteArray saved = m_window.saveState();
  struct Case {
    const char* name;
    QByteArray state;
    bool whole;
  };
  // The counts of 0x7fffffff have almost nothing after them; the check must refuse them from the
  // bytes left, and the layout cut short by 3 bytes or followed by one extra byte shows the whole
  // length must be taken up exactly.
  const Case cases[] = {
      {"one line of one toolbar", ToolBars(1, 2, 1, 1), true},
      {"toolbar lines far past the end", ToolBars(0x7fffffff, 2, 0, 0), false},
      {"toolbar items far past the end", ToolBars(1, 2, 0x7fffffff, 1), false},
      {"a negative toolbar count", ToolBars(1, 2, -1, 0), false},
      {"a toolbar area past the four", ToolBars(1, 4, 1, 1), false},
      {"a dock area past the four",
       StateBytes().Bytes({0xfd}).Ints({1, 9, 800, 150}).Bytes({0xfc, 1}).Ints({0, 800, 400, 4, 4, 8, 8}).Get(),
       false},
      {"splitters nested a few deep", NestedDocks(3), true},
      {"splitters nested deeper than any window", NestedDocks(200), false},
      {"a name longer than what follows",
       StateBytes().Bytes({0xfc}).Ints({1, 2, 1, 1000}).Bytes({1}).Ints({0, -1, 0, 0}).Get(), false},
      {"a name of an odd length",
       StateBytes().Bytes({0xfc}).Ints({1, 2, 1, 3, 0}).Bytes({1}).Ints({0, -1, 0}).Get(), false},
      {"an unknown part", StateBytes().Bytes({0x17}).Get(), false},
      {"another version", StateBytes(false).Ints({0xff, 1}).Get(), false},
      {"no header", QByteArray("\0\0\0\xff", 4), false},
      {"nothing", QByteArray(), false},
      {"a saved layout cut in its last toolbar", saved.left(saved.size() - 3), false},
      {"a saved layout with a byte after it", saved + QByteArray(1, '\0'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsWholeDockState(c.state), c.whole);
    // What the check lets through, Qt opens.
    if (c.whole) EXPECT_TRUE(m_window.restoreState(c.state));
  }
}

}  // namespace
}  // namespace corvant::testing
