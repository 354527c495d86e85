/*
 * Main viewer window: plots are stacked vertically in a splitter, each in a pane with its read-out
 * label below it, under a message bar and a toolbar. ShowPlots replaces every pane at once. It can
 * carry a zoomed plot's ranges over to the new plot with the same title, applies the current
 * view_, and then sets the toolbar actions from what the new plots support. Toolbar actions reach
 * every plot found through Plots(). The Open action exists only when an open callback was given,
 * and that callback gets the chosen path.
 */
#include "waveview/widgets/ViewerWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/help/HelpFolder.h"
#include "foundation/ini/InstallRoot.h"
#include "platform/helpsys/HelpViewer.h"
#include "waveview/widgets/PlotWidget.h"

namespace corvant::waveview {

namespace {

// The size the window asks for, on a screen that has room for it.
constexpr QSize kPreferredSize(1100, 800);
// Of the screen's free area, what the window may take at most: the rest
// is for the window's frame and title bar.
constexpr double kScreenShare = 0.9;

// ShowPlots sets the Phase tooltip to one of these two texts, depending on whether any plot shown
// has complex data.
const QString kPhaseTip = QStringLiteral("Show the phase of the AC curves instead of their magnitude in dB");
const QString kNoPhaseTip = QStringLiteral(
    "No curve shown has a phase: a trace taken in dB or as a magnitude (DB(V(out)), MAG(V(out))) is real. "
    "Show the complex trace itself (V(out)) for its phase.");

}  // namespace

ViewerWindow::ViewerWindow(std::function<void(const std::string& path)> open, QWidget* parent)
    : QMainWindow(parent), open_(std::move(open)) {
  setWindowTitle(QStringLiteral("Corvant Waveform Viewer"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  message_ = new QLabel(central);
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::PlainText);
  // The message bar stays hidden until ShowMessage gets non-empty text.
  message_->setStyleSheet(QStringLiteral("QLabel { color: #a00000; background: #fff0f0; padding: 4px; }"));
  message_->hide();
  splitter_ = new QSplitter(Qt::Vertical, central);
  layout->addWidget(message_);
  // The stretch gives all spare height to the splitter, and the message bar keeps its natural
  // height.
  layout->addWidget(splitter_, 1);
  setCentralWidget(central);

  QToolBar* tools = addToolBar(QStringLiteral("Viewer"));
  tools->setMovable(false);
  // With an empty callback there is no way to open a file, so the action is left out.
  if (open_) {
    QAction* openAction = tools->addAction(QStringLiteral("Open..."));
    connect(openAction, &QAction::triggered, this, [this] {
      const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Data File"), QString(),
                                                        QStringLiteral("Data files (*.dat *.csd *.txt *.csv);;All files (*)"));
      // A cancelled dialog returns an empty path, and nothing is opened.
      if (!path.isEmpty()) open_(path.toStdString());
    });
  }
  connect(tools->addAction(QStringLiteral("Reset Zoom")), &QAction::triggered, this, &ViewerWindow::ResetZoom);
  phase_ = tools->addAction(QStringLiteral("Phase"));
  phase_->setCheckable(true);
  // Phase and Log X stay disabled until ShowPlots finds a plot that supports them.
  phase_->setEnabled(false);
  phase_->setToolTip(kNoPhaseTip);
  connect(phase_, &QAction::toggled, this,
          [this](bool on) { SetView(on ? ComplexView::PhaseDegrees : ComplexView::MagnitudeDb); });
  logX_ = tools->addAction(QStringLiteral("Log X"));
  logX_->setCheckable(true);
  logX_->setEnabled(false);
  logX_->setToolTip(QStringLiteral("Draw the X axis logarithmic or linear"));
  // This is connected to triggered rather than toggled, so setChecked in ShowPlots does not call
  // SetXLog.
  connect(logX_, &QAction::triggered, this, &ViewerWindow::SetXLog);
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, &ViewerWindow::ShowHelp);
  QSize size = kPreferredSize;
  // On a screen with 1280x720 free, the bound is 1152x648, and the window becomes 1100x648.
  if (const QScreen* shown = screen()) size = size.boundedTo(shown->availableGeometry().size() * kScreenShare);
  resize(size);
}

std::vector<PlotWidget*> ViewerWindow::Plots() const {
  std::vector<PlotWidget*> plots;
  for (int i = 0; i < splitter_->count(); ++i)
    if (auto* plot = splitter_->widget(i)->findChild<PlotWidget*>()) plots.push_back(plot);
  return plots;
}

void ViewerWindow::RemovePlots() {
  while (splitter_->count() > 0) delete splitter_->widget(0);
}

void ViewerWindow::ShowPlots(std::vector<PlotModel> plots, bool keepZoom) {
  std::map<std::string, std::pair<AxisRange, AxisRange>> zooms;
  // Only zoomed plots are saved, keyed by title. If two old plots share a title, the later one's
  // ranges are kept, and every new plot with that title gets them.
  if (keepZoom)
    for (PlotWidget* plot : Plots())
      if (plot->Model().Zoomed()) zooms[plot->Model().Title()] = {plot->Model().XRange(), plot->Model().YRange()};
  RemovePlots();
  for (PlotModel& model : plots) {
    model.SetView(view_);
    if (auto zoom = zooms.find(model.Title()); zoom != zooms.end()) model.ZoomTo(zoom->second.first, zoom->second.second);
    auto* pane = new QWidget(splitter_);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* plot = new PlotWidget(std::move(model), pane);
    auto* readOut = new QLabel(pane);
    readOut->setTextFormat(Qt::PlainText);
    // The minimum height keeps one text line free, so the layout does not jump when the read-out
    // fills or empties.
    readOut->setMinimumHeight(readOut->fontMetrics().height() + 4);
    connect(plot, &PlotWidget::readOutChanged, readOut, &QLabel::setText);
    layout->addWidget(plot, 1);
    layout->addWidget(readOut);
    splitter_->addWidget(pane);
  }
  bool canLog = false;
  bool log = false;
  bool complex = false;
  for (PlotWidget* plot : Plots()) {
    // Log X is enabled if any plot can use it, and shown checked if any plot already does.
    canLog = canLog || plot->Model().CanLogX();
    log = log || plot->Model().XLog();
    complex = complex || plot->Model().HasComplex();
  }
  logX_->setEnabled(canLog);
  logX_->setChecked(log);
  // Without the blocker, setChecked would emit toggled and call SetView on every plot again. The
  // blocker lasts to the end of this function.
  const QSignalBlocker keep(phase_);
  phase_->setEnabled(complex);
  // view_ itself is left unchanged, so phase comes back once complex plots are shown again.
  phase_->setChecked(complex && view_ == ComplexView::PhaseDegrees);
  phase_->setToolTip(complex ? kPhaseTip : kNoPhaseTip);
}

void ViewerWindow::ShowMessage(const std::string& text) {
  message_->setText(QString::fromStdString(text));
  message_->setVisible(!text.empty());
}

std::string ViewerWindow::HelpPage() { return JoinPath(JoinPath(HelpFolder(), "tvrug"), "viewer.html"); }

void ViewerWindow::ShowHelp() {
  // On failure, the help path is shown in the message bar.
  if (!helpsys::ShowHelpPage(HelpPage())) ShowMessage("The viewer's help page " + HelpPage() + " cannot be shown.");
}

void ViewerWindow::ResetZoom() {
  for (PlotWidget* plot : Plots()) plot->ResetZoom();
}

void ViewerWindow::SetXLog(bool log) {
  for (PlotWidget* plot : Plots())
    if (plot->Model().CanLogX()) plot->SetXLog(log);
  logX_->setChecked(log);
}

void ViewerWindow::SetView(ComplexView view) {
  // view_ is stored so plots added later by ShowPlots start in the same view.
  view_ = view;
  for (PlotWidget* plot : Plots()) plot->SetView(view);
}

}  // namespace corvant::waveview
