#pragma once
// The viewer's window: the plots of what it was asked to show, one above
// the other, each with its read-out line; a message line for what could not
// be shown; and commands to reset the zoom, switch AC curves between
// magnitude and phase, and open a file. It opens no larger than the screen
// it is on leaves room for. F1 shows the user guide's page on the viewer.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <functional>
#include <vector>

#include "waveview/plot/PlotModel.h"

namespace corvant::waveview {

class PlotWidget;

class ViewerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // open is called with each file the user picks with Open.
  explicit ViewerWindow(std::function<void(const std::string& path)> open = {}, QWidget* parent = nullptr);

  // Replaces the plots; with keepZoom, a plot of the same title keeps its zoom.
  void ShowPlots(std::vector<PlotModel> plots, bool keepZoom);
  void RemovePlots();
  // An empty text hides the line.
  void ShowMessage(const std::string& text);
  QString Message() const { return message_->isVisible() ? message_->text() : QString(); }

  std::vector<PlotWidget*> Plots() const;
  void ResetZoom();
  void SetView(ComplexView view);
  ComplexView View() const { return view_; }
  // Every plot that can be drawn over a log X axis is, or none is.
  void SetXLog(bool log);
  // The switch shows whether the plots run over log X, and is there only
  // for plots that can.
  QAction* LogXAction() const { return logX_; }
  // The switch to phase is there only while a complex curve is shown; its
  // tip says why when it is not.
  QAction* PhaseAction() const { return phase_; }
  // The guide's page on the viewer, in the installation's help folder.
  static std::string HelpPage();
  void ShowHelp();

 private:
  QSplitter* splitter_;
  QLabel* message_;
  QAction* logX_;
  QAction* phase_;
  std::function<void(const std::string&)> open_;
  ComplexView view_ = ComplexView::MagnitudeDb;
};

}  // namespace corvant::waveview
