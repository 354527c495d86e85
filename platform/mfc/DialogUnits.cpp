#include "platform/mfc/DialogUnits.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/mfc/Font.h"
#include "platform/mfc/FontMapping.h"
#include "platform/win32/CommCtrl.h"

namespace corvant::mfc {

namespace {

// No template may grow wider than this for its texts: a text that needs
// more was never meant to stand on one line.
constexpr double kMostGrowth = 2.0;
// A group box's title starts this far in and keeps as much to its right.
constexpr int kGroupTitleInset = 8;

bool IsClass(const DialogControlTemplate& control, const char* name) {
  return QString::fromStdString(control.className).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The text as drawn: "&" marks the next letter, "&&" is one "&".
QString DrawnText(const DialogControlTemplate& control, bool prefixes) {
  QString text = QString::fromStdString(control.text);
  if (!prefixes) return text;
  QString drawn;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    drawn += text[i];
  }
  return drawn;
}

int StyleMetric(QStyle::PixelMetric metric) {
  const QStyle* style = QApplication::style();
  return style ? style->pixelMetric(metric) : 0;
}

// The narrowest width at which the text, wrapped at words, fits the height;
// the width of its longest line when it never does.
int WrappedWidth(const QFontMetrics& metrics, const QString& text, int height) {
  const int oneLine = metrics.horizontalAdvance(text);
  for (int width = std::max(1, oneLine * metrics.height() / std::max(height, 1)); width < oneLine; width += 4) {
    if (metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height() <= height) return width;
  }
  return oneLine;
}

}  // namespace

QFont TemplateFont(const DialogTemplate& dialogTemplate) {
  CFont font;
  font.CreatePointFont(dialogTemplate.pointSize * 10, dialogTemplate.faceName.c_str());
  return FontFromLogFont(font.LogFont());
}

DialogBaseUnits FontBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average of the letters, as the templates' base unit was measured.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogBaseUnits{std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

int NeededTextWidth(const DialogControlTemplate& control, const QFont& font, int height) {
  const QFontMetrics metrics(font);
  if (IsClass(control, "STATIC")) {
    const DWORD type = control.style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP) return 0;
    const QString text = DrawnText(control, !(control.style & SS_NOPREFIX));
    if (text.isEmpty()) return 0;
    if (type == SS_LEFTNOWORDWRAP || height < 2 * metrics.height()) return metrics.horizontalAdvance(text);
    return WrappedWidth(metrics, text, height);
  }
  if (!IsClass(control, "BUTTON") || (control.style & (BS_ICON | BS_BITMAP | BS_MULTILINE))) return 0;
  const QString text = DrawnText(control, true);
  if (text.isEmpty()) return 0;
  const int width = metrics.horizontalAdvance(text);
  switch (control.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return StyleMetric(QStyle::PM_IndicatorWidth) + StyleMetric(QStyle::PM_CheckBoxLabelSpacing) + width + 2;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return StyleMetric(QStyle::PM_ExclusiveIndicatorWidth) + StyleMetric(QStyle::PM_RadioButtonLabelSpacing) +
             width + 2;
    case BS_GROUPBOX:
      return width + 2 * kGroupTitleInset;
    default:
      return width + 2 * (StyleMetric(QStyle::PM_ButtonMargin) + StyleMetric(QStyle::PM_DefaultFrameWidth));
  }
}

DialogBaseUnits TemplateBaseUnits(const DialogTemplate& dialogTemplate) {
  // Without a GUI there are no fonts to measure, and nothing to show.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return DialogBaseUnits{};
  const QFont font = TemplateFont(dialogTemplate);
  DialogBaseUnits base = FontBaseUnits(font);
  double growth = 1.0;
  for (const DialogControlTemplate& control : dialogTemplate.controls) {
    const int height = DialogUnitsToPixelsY(control.rect.bottom - control.rect.top, base);
    const int needed = NeededTextWidth(control, font, height);
    const int width = DialogUnitsToPixelsX(control.rect.right - control.rect.left, base);
    if (needed > 0 && width > 0) growth = std::max(growth, static_cast<double>(needed) / width);
  }
  base.cx = static_cast<int>(std::ceil(base.cx * std::min(growth, kMostGrowth)));
  return base;
}

}  // namespace corvant::mfc
