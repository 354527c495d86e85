// Every dialog of the program, made from its template, shows each fixed
// text whole in the font its controls are drawn with: no label, button,
// check box or group title is cut short at the size the dialog opens with.
// Measured on the widgets themselves, with their own fonts and style.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/DialogUnits.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

// A dialog made from a template by id or by name, as the program makes its
// own, without their code.
class CPlainDialog : public CDialog {
 public:
  explicit CPlainDialog(UINT id) : CDialog(id) {}
  explicit CPlainDialog(LPCTSTR name) : CDialog(name) {}
  BOOL Make() { return CreateFromTemplate(nullptr, nullptr); }
};

QString WithoutMnemonics(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove('&');
  text.replace('\x01', '&');
  return text;
}

int Metric(QStyle::PixelMetric metric) { return QApplication::style()->pixelMetric(metric); }

// What is cut short in the widget, or empty.
std::string CutText(const QWidget* widget) {
  const QFontMetrics metrics(widget->font());
  const int width = widget->width();
  int needed = 0;
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(widget)) {
    text = label->text();
    if (text.isEmpty()) return {};
    if (label->wordWrap()) {
      const int height = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
      return height <= label->height() ? std::string() : text.toStdString() + " (wrapped)";
    }
    needed = metrics.horizontalAdvance(text);
  } else if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
    text = WithoutMnemonics(group->title());
    needed = metrics.horizontalAdvance(text) + 16;
  } else if (auto* box = qobject_cast<const QCheckBox*>(widget)) {
    text = WithoutMnemonics(box->text());
    needed = Metric(QStyle::PM_IndicatorWidth) + Metric(QStyle::PM_CheckBoxLabelSpacing) + metrics.horizontalAdvance(text);
  } else if (auto* radio = qobject_cast<const QRadioButton*>(widget)) {
    text = WithoutMnemonics(radio->text());
    needed = Metric(QStyle::PM_ExclusiveIndicatorWidth) + Metric(QStyle::PM_RadioButtonLabelSpacing) +
             metrics.horizontalAdvance(text);
  } else if (auto* button = qobject_cast<const QPushButton*>(widget)) {
    text = WithoutMnemonics(button->text());
    needed = metrics.horizontalAdvance(text) + 2 * Metric(QStyle::PM_ButtonMargin);
  }
  if (text.isEmpty() || needed <= width) return {};
  return text.toStdString() + " (" + std::to_string(needed) + " > " + std::to_string(width) + ")";
}

TEST(DialogTextFit, NoTemplateTextIsCutShort) {
  corvant::testing::EnsureGuiApplication();
  corvant::testing::ScriptedInteraction interaction;
  const std::filesystem::path folder = std::filesystem::path(CORVANT_SOURCE_DIR) / "resources" / "dialog";
  int dialogs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".dlg") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE("dialog " + name);
    const bool numbered = std::isdigit(static_cast<unsigned char>(name.front())) != 0;
    auto dialog = numbered ? std::make_unique<CPlainDialog>(static_cast<UINT>(std::stoul(name)))
                           : std::make_unique<CPlainDialog>(name.c_str());
    ASSERT_TRUE(dialog->Make());
    ++dialogs;
    for (const QWidget* child : dialog->GetWidget()->findChildren<QWidget*>()) {
      if (child->isHidden()) continue;
      const std::string cut = CutText(child);
      EXPECT_TRUE(cut.empty()) << cut;
    }
    dialog->DestroyWindow();
  }
  EXPECT_GT(dialogs, 30);
}

// The base units follow the font: a larger font gives larger dialogs, and
// a label that the font's average would cut widens the whole dialog.
TEST(DialogTextFit, BaseUnitsComeFromTheFontAndGrowForATextThatWouldBeCut) {
  corvant::testing::EnsureGuiApplication();
  corvant::mfc::DialogTemplate dialog;
  ASSERT_TRUE(corvant::mfc::ParseDialogTemplate(
      "size 100 40\nfont 8 \"MS Sans Serif\"\ncontrol -1 STATIC \"Short\" 4 4 60 8 SS_LEFT\n", dialog));
  const corvant::mfc::DialogBaseUnits plain = corvant::mfc::TemplateBaseUnits(dialog);
  EXPECT_EQ(plain.cx, corvant::mfc::FontBaseUnits(corvant::mfc::TemplateFont(dialog)).cx);
  corvant::mfc::DialogTemplate larger = dialog;
  larger.pointSize = 16;
  EXPECT_GT(corvant::mfc::TemplateBaseUnits(larger).cx, plain.cx);
  EXPECT_GT(corvant::mfc::TemplateBaseUnits(larger).cy, plain.cy);
  dialog.controls.front().text = "Monte Carlo running, all runs";
  const corvant::mfc::DialogBaseUnits grown = corvant::mfc::TemplateBaseUnits(dialog);
  EXPECT_GT(grown.cx, plain.cx);
  EXPECT_EQ(grown.cy, plain.cy);
  const QFont font = corvant::mfc::TemplateFont(dialog);
  const corvant::mfc::DialogControlTemplate& label = dialog.controls.front();
  EXPECT_LE(corvant::mfc::NeededTextWidth(label, font, corvant::mfc::DialogUnitsToPixelsY(8, grown)),
            corvant::mfc::DialogUnitsToPixelsX(60, grown));
}

}  // namespace
