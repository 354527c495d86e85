// The keys the grid tests press go to the widget that has the keyboard; a
// key with nowhere to go fails the test that pressed it, so that a test
// cannot pass on a grid nobody touched.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <vector>

#include "app/tests/GridCellEdits.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::app::testing {
namespace {

// The keys a widget was handed.
class KeyTaker : public QLineEdit {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    keys.push_back(event->key());
    QLineEdit::keyPressEvent(event);
  }
};

struct KeyCase {
  const char* name;
  std::function<void()> press;
  int key;
};

const std::vector<KeyCase>& KeyCases() {
  static const std::vector<KeyCase> cases = {
      {"Escape", [] { PressEscape(); }, Qt::Key_Escape},
      {"Delete", [] { PressDelete(); }, Qt::Key_Delete},
      {"Ctrl+X", [] { PressClipboardKey(ClipboardKey::Cut); }, Qt::Key_X},
  };
  return cases;
}

// The case pressed where a failure is expected, which reaches no local.
const KeyCase* g_pressed = nullptr;

TEST(GridKeys, AKeyWithNoWidgetHoldingTheKeyboardFailsTheTest) {
  corvant::testing::TestApplication();
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.name);
    g_pressed = &c;
    EXPECT_FATAL_FAILURE(g_pressed->press(), "no widget has the keyboard");
  }
}

TEST(GridKeys, AKeyReachesTheWidgetThatHoldsTheKeyboard) {
  corvant::testing::TestApplication();
  KeyTaker taker;
  taker.show();
  taker.activateWindow();
  taker.setFocus();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == &taker; }));
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.name);
    taker.keys.clear();
    c.press();
    // A key held with it (Ctrl) comes first.
    ASSERT_FALSE(taker.keys.empty());
    EXPECT_EQ(taker.keys.back(), c.key);
  }
}

}  // namespace
}  // namespace corvant::app::testing
