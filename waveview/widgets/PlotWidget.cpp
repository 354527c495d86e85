/*
 * Draws one plot from a PlotModel and turns mouse input into changes to that model. Each paint
 * recomputes the curve area from the widget size and fixed margins, then draws the title, the axes
 * and grid, the curves and cursor line clipped to that area, and the legend over them. Mouse moves
 * set cursorX_ and emit readOutChanged with the values there. A left drag shows a rubber band that
 * becomes a zoom on release, and a short click picks a curve instead. Every model change goes
 * through Redraw so the picture and the read-out follow it.
 */
#include "waveview/widgets/PlotWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace corvant::waveview {

namespace {

// The margins hold the text around the area: the Y tick labels and rotated Y title on the left,
// the title row on top, and two text rows below (X tick labels, then the X title).
constexpr int kLeftMargin = 72;
constexpr int kRightMargin = 16;
constexpr int kTopMargin = 24;
constexpr int kBottomMargin = 44;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

double TickLabelLeft(double tickPixel, double labelWidth, double widgetWidth) {
  // The upper bound is never below zero, which keeps clamp's lo <= hi even when the label is wider
  // than the widget. For a 640 px widget and a 40 px label, a tick at 10 gives -10 clamped to 0,
  // and a tick at 630 gives 610 clamped to 600.
  return std::clamp(tickPixel - labelWidth / 2.0, 0.0, std::max(0.0, widgetWidth - labelWidth));
}

QColor CurveColor(int index) {
  static const QColor kColors[] = {QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44),
                                   QColor(255, 127, 14), QColor(148, 103, 189), QColor(140, 86, 75),
                                   QColor(227, 119, 194), QColor(23, 190, 207)};
  // The eight colours repeat in turn, so curve 9 gets the same colour as curve 1.
  return kColors[index % (sizeof kColors / sizeof kColors[0])];
}

PlotWidget::PlotWidget(PlotModel model, QWidget* parent) : QWidget(parent), model_(std::move(model)) {
  // Needed so move events arrive with no button held, which drives the cursor line and read-out.
  setMouseTracking(true);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

PlotArea PlotWidget::Area() const {
  // For a 640x360 widget this gives left 72, top 24, right 624, bottom 316. The max keeps the area
  // at least one pixel wide and high however small the widget gets.
  return {double(kLeftMargin), double(kTopMargin), double(std::max(kLeftMargin + 1, width() - kRightMargin)),
          double(std::max(kTopMargin + 1, height() - kBottomMargin))};
}

QString PlotWidget::ReadOutAt(double px) const {
  const PlotArea area = Area();
  // Only the horizontal position is checked here, so any pixel column inside the area gives a
  // read-out.
  if (px < area.left || px > area.right || model_.Curves().empty()) return QString();
  const double x = FromPixel(model_.XRange(), px, area.left, area.right);
  const char* symbol = model_.Kind() == XKind::Time ? "t" : model_.Kind() == XKind::Frequency ? "f" : nullptr;
  QString text = QStringLiteral("%1 = %2").arg(symbol ? QString(symbol) : Text(model_.XName()),
                                              Text(EngineeringText(x, model_.XUnit())));
  const auto values = ValuesAt(model_, x);
  // Curves with no value at this X are left out, so the read-out can list fewer curves than the
  // plot has.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i])
      text += QStringLiteral("    %1: %2").arg(Text(model_.Curves()[i].name), Text(EngineeringText(*values[i], model_.YUnit())));
  return text;
}

void PlotWidget::ResetZoom() {
  model_.ResetZoom();
  Redraw();
}

// The read-out line follows what the plot now shows under the mouse, which
// has not moved.
void PlotWidget::Redraw() {
  if (cursorX_) emit readOutChanged(ReadOutAt(*cursorX_));
  update();
}

void PlotWidget::ZoomPixels(const QRect& rect) {
  const PlotArea area = Area();
  // The Y call passes bottom before top because pixel rows grow downward while Y values grow
  // upward.
  const AxisRange x = ZoomRange(model_.XRange(), rect.left(), rect.right(), area.left, area.right);
  const AxisRange y = ZoomRange(model_.YRange(), rect.bottom(), rect.top(), area.bottom, area.top);
  // An unchanged zoom returns early, so no repaint or read-out signal is sent.
  if (x == model_.XRange() && y == model_.YRange()) return;
  model_.ZoomTo(x, y);
  Redraw();
}

void PlotWidget::SetView(ComplexView view) {
  model_.SetView(view);
  Redraw();
}

void PlotWidget::SetXLog(bool log) {
  model_.SetXLog(log);
  Redraw();
}

void PlotWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PlotArea area = Area();
  painter.setPen(palette().color(QPalette::Text));
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.drawText(QRectF(area.left, 2, area.right - area.left, kTopMargin - 4), Qt::AlignLeft | Qt::AlignVCenter,
                   Text(model_.Title()));
  painter.setFont(font());
  DrawAxes(painter, area);
  painter.save();
  // The clip keeps the curves and the cursor line out of the margins. It is restored before the
  // legend, which is drawn last so that it stays above the curves.
  painter.setClipRect(QRectF(area.left, area.top, area.right - area.left, area.bottom - area.top));
  DrawCurves(painter, area);
  if (cursorX_) {
    painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    painter.drawLine(QPointF(*cursorX_, area.top), QPointF(*cursorX_, area.bottom));
  }
  painter.restore();
  DrawLegend(painter, area);
}

void PlotWidget::DrawAxes(QPainter& painter, const PlotArea& area) const {
  const AxisRange xr = model_.XRange();
  const AxisRange yr = model_.YRange();
  const QColor grid(225, 225, 225);
  const QColor text = palette().color(QPalette::Text);
  const QFontMetrics metrics(font());
  // One X tick is asked for per 90 px and one Y tick per 40 px, at least two each. A 640x360
  // widget asks for 6 X ticks and 7 Y ticks.
  for (double tick : Ticks(xr, std::max(2, int((area.right - area.left) / 90)))) {
    const double px = ToPixel(xr, tick, area.left, area.right);
    painter.setPen(grid);
    painter.drawLine(QPointF(px, area.top), QPointF(px, area.bottom));
    painter.setPen(text);
    const QString label = Text(EngineeringText(tick));
    const double labelWidth = metrics.horizontalAdvance(label) + 1;
    painter.drawText(QRectF(TickLabelLeft(px, labelWidth, width()), area.bottom + 4, labelWidth, metrics.height()),
                     Qt::AlignLeft, label);
  }
  for (double tick : Ticks(yr, std::max(2, int((area.bottom - area.top) / 40)))) {
    const double py = ToPixel(yr, tick, area.bottom, area.top);
    painter.setPen(grid);
    painter.drawLine(QPointF(area.left, py), QPointF(area.right, py));
    painter.setPen(text);
    // Y labels are right-aligned to end 6 px left of the area, centred on their tick.
    painter.drawText(QRectF(0, py - metrics.height() / 2.0, area.left - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Text(EngineeringText(tick)));
  }
  painter.setPen(text);
  painter.drawRect(QRectF(area.left, area.top, area.right - area.left, area.bottom - area.top));
  painter.drawText(QRectF(area.left, area.bottom + 4 + metrics.height(), area.right - area.left, metrics.height() + 4),
                   Qt::AlignHCenter, Text(model_.XTitle()));
  if (!model_.YTitle().empty()) {
    painter.save();
    // The Y title is drawn rotated about a point 12 px from the left edge, halfway down the area.
    painter.translate(12, (area.top + area.bottom) / 2);
    painter.rotate(-90);
    painter.drawText(QRectF(-100, -metrics.height() / 2.0 - 2, 200, metrics.height() + 4), Qt::AlignCenter,
                     Text(model_.YTitle()));
    painter.restore();
  }
}

void PlotWidget::DrawCurves(QPainter& painter, const PlotArea& area) const {
  const AxisRange xr = model_.XRange();
  const AxisRange yr = model_.YRange();
  for (std::size_t c = 0; c < model_.Curves().size(); ++c) {
    const Curve& curve = model_.Curves()[c];
    // Points are taken from curve.x by the same index as the Y values, so curve.x must hold at
    // least as many values as YValues returns.
    const std::vector<double> y = model_.YValues(curve);
    QPainterPath path;
    bool drawing = false;
    for (std::size_t i = 0; i < y.size(); ++i) {
      const double px = ToPixel(xr, curve.x[i], area.left, area.right);
      const double py = ToPixel(yr, y[i], area.bottom, area.top);
      // A point that does not map to a finite pixel breaks the line. The next good point starts a
      // new subpath with moveTo instead of joining across the gap.
      if (!std::isfinite(px) || !std::isfinite(py)) {
        drawing = false;
        continue;
      }
      // Far outside the area, points are pinned so the lines keep their slope on screen.
      const QPointF point(std::clamp(px, -1e6, 1e6), std::clamp(py, -1e6, 1e6));
      if (drawing) {
        path.lineTo(point);
      } else {
        path.moveTo(point);
        drawing = true;
      }
    }
    // The picked curve is drawn thicker (3 px against 1.6 px).
    painter.setPen(QPen(CurveColor(static_cast<int>(c)), static_cast<int>(c) == picked_ ? 3.0 : 1.6));
    painter.drawPath(path);
  }
}

void PlotWidget::DrawLegend(QPainter& painter, const PlotArea& area) const {
  if (model_.Curves().empty()) return;
  const QFontMetrics metrics(font());
  int width = 0;
  for (const Curve& curve : model_.Curves()) width = std::max(width, metrics.horizontalAdvance(Text(curve.name)));
  const int line = metrics.height() + 2;
  // The box's right edge sits 6 px inside the area. With 16 px rows and three curves, it is 56 px
  // high and the rows centre 12, 28 and 44 px below its top.
  const QRectF box(area.right - width - 44, area.top + 6, width + 38, line * double(model_.Curves().size()) + 8);
  painter.setPen(QColor(160, 160, 160));
  // The fill is slightly translucent, so curves behind the legend still show faintly.
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(box);
  for (std::size_t c = 0; c < model_.Curves().size(); ++c) {
    const double y = box.top() + 4 + line * double(c) + line / 2.0;
    painter.setPen(QPen(CurveColor(static_cast<int>(c)), static_cast<int>(c) == picked_ ? 3.0 : 2.0));
    painter.drawLine(QPointF(box.left() + 6, y), QPointF(box.left() + 26, y));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(box.left() + 32, y - line / 2.0, width + 4, line), Qt::AlignVCenter | Qt::AlignLeft,
                     Text(model_.Curves()[c].name));
  }
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = event->position().toPoint();
  // The band is created on the first press and reused after that.
  if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, this);
  band_->setGeometry(QRect(pressed_, QSize()));
  band_->show();
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The band follows the drag as a normalized rectangle, whichever way the mouse moves from the
  // press point.
  if (band_ && band_->isVisible()) band_->setGeometry(QRect(pressed_, at).normalized());
  const PlotArea area = Area();
  cursorX_.reset();
  // The cursor is set only while the mouse is inside the area on both axes. Outside it, an empty
  // read-out is emitted, which clears the label.
  if (at.x() >= area.left && at.x() <= area.right && at.y() >= area.top && at.y() <= area.bottom) cursorX_ = at.x();
  emit readOutChanged(cursorX_ ? ReadOutAt(*cursorX_) : QString());
  update();
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
  // A release without a visible band did not start with a left press here, so it is ignored.
  if (event->button() != Qt::LeftButton || !band_ || !band_->isVisible()) return;
  band_->hide();
  const QRect rect = QRect(pressed_, event->position().toPoint()).normalized();
  // A drag under 4 px in both directions counts as a click.
  if (rect.width() < 4 && rect.height() < 4) {
    // A click: picks the curve under it, or none.
    picked_ = CurveAt(model_, Area(), rect.center().x(), rect.center().y());
    update();
    return;
  }
  // A larger rectangle zooms, and ZoomPixels ignores it if the ranges come out unchanged.
  ZoomPixels(rect);
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent*) { ResetZoom(); }

void PlotWidget::leaveEvent(QEvent*) {
  cursorX_.reset();
  // Leaving the widget clears the cursor line and the read-out.
  emit readOutChanged(QString());
  update();
}

}  // namespace corvant::waveview
