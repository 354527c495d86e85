#pragma once
// One plot on the screen: axes with ticks and titles, the curves with a
// legend, a rubber band that zooms (double click or Reset Zoom goes back),
// a cursor line that follows the mouse with the values of every curve at its
// X, and a click on a curve that picks it out. The geometry is PlotModel's.

#include <QPointer>
#include <QRubberBand>
#include <QWidget>
#include <optional>

#include "waveview/plot/PlotModel.h"

namespace corvant::waveview {

class PlotWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PlotWidget(PlotModel model, QWidget* parent = nullptr);

  const PlotModel& Model() const { return model_; }
  PlotModel& Model() { return model_; }
  // The area the curves are drawn in, for the current size.
  PlotArea Area() const;
  // The read-out at a pixel column: "f = 1.125kHz   V(out): -3.01dB ...".
  QString ReadOutAt(double px) const;
  int PickedCurve() const { return picked_; }

  void ResetZoom();
  void ZoomPixels(const QRect& rect);
  void SetView(ComplexView view);
  void SetXLog(bool log);

  QSize sizeHint() const override { return {640, 360}; }
  QSize minimumSizeHint() const override { return {240, 160}; }

 signals:
  void readOutChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Repaints after the model changed, and says the new read-out.
  void Redraw();
  void DrawAxes(QPainter& painter, const PlotArea& area) const;
  void DrawCurves(QPainter& painter, const PlotArea& area) const;
  void DrawLegend(QPainter& painter, const PlotArea& area) const;

  PlotModel model_;
  std::optional<double> cursorX_;  // pixel column of the cursor line
  QPoint pressed_;
  QPointer<QRubberBand> band_;
  int picked_ = -1;
};

// The colour of curve n.
QColor CurveColor(int index);

// Where an X tick's label of that width starts: centred under the tick, but
// moved inside the widget where the tick lies near one of its edges.
double TickLabelLeft(double tickPixel, double labelWidth, double widgetWidth);

}  // namespace corvant::waveview
