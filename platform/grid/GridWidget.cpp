#include "platform/grid/GridWidget.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/grid/EditingKeys.h"
#include "platform/grid/GXGridCore.h"
#include "platform/mfc/QtInput.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Message.h"
#include "platform/win32/WinUser.h"

namespace corvant::grid {

GridWidget::GridWidget(QWidget* parent, CWnd* window, CGXGridCore* grid)
    : QWidget(parent),
      window_(window),
      grid_(grid),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      editor_(new QLineEdit(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  vertical_->hide();
  horizontal_->hide();
  editor_->hide();
  editor_->setFrame(false);
  editor_->installEventFilter(this);
  connect(vertical_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) window_->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, value), 0);
  });
  connect(horizontal_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncing_) window_->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, value), 0);
  });
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onEdited) onEdited(text);
  });
}

namespace {

// Whether every scrolled item fits in the axis's area when scrolled back to the start.
bool AllFit(Axis axis) {
  if (axis.last <= axis.frozen) return true;
  axis.first = axis.frozen + 1;
  ROWCOL last = LastFullyVisible(axis);
  return last != GX_INVALID && last >= axis.last;
}

// Sets a bar without reporting the change as a scroll.
void SetBar(QScrollBar* bar, ROWCOL range, ROWCOL position, int page) {
  bar->setRange(0, static_cast<int>(std::min<ROWCOL>(range, 0x7FFFFFFF)));
  bar->setPageStep(std::max(page, 1));
  bar->setValue(static_cast<int>(std::min<ROWCOL>(position, 0x7FFFFFFF)));
}

}  // namespace

void GridWidget::SyncScrollBars() {
  syncing_ = true;
  rowBar_ = colBar_ = false;
  if (grid_->GetParam()) {
    DecideBars();
    // Pages from the area the bars leave.
    Axis rows = grid_->RowAxis();
    Axis cols = grid_->ColAxis();
    int rowPage = static_cast<int>(VisibleSpans(rows).size()) - static_cast<int>(rows.frozen) - 1;
    int colPage = static_cast<int>(VisibleSpans(cols).size()) - static_cast<int>(cols.frozen) - 1;
    SetBar(vertical_, grid_->GetScrollRowRange(), grid_->GetTopRow() - rows.frozen - 1, rowPage);
    SetBar(horizontal_, grid_->GetScrollColRange(), grid_->GetLeftCol() - cols.frozen - 1, colPage);
  }
  vertical_->setVisible(rowBar_);
  horizontal_->setVisible(colBar_);
  PlaceScrollBars();
  syncing_ = false;
}

void GridWidget::DecideBars() {
  const auto needsRowBar = [this] {
    const Axis rows = grid_->RowAxis();
    return grid_->GetTopRow() > rows.frozen + 1 || !AllFit(rows);
  };
  const auto needsColBar = [this] {
    const Axis cols = grid_->ColAxis();
    return grid_->GetLeftCol() > cols.frozen + 1 || !AllFit(cols);
  };
  // Each bar takes room from the other direction, and the grid's sizes may
  // follow its area (a stretched last column), so each bar is decided with
  // the grid laid out around the bars decided before it: the row bar can
  // make the columns overflow, and the column bar then the rows.
  rowBar_ = needsRowBar();
  colBar_ = needsColBar();
  if (colBar_ && !rowBar_) rowBar_ = needsRowBar();
}

QSize GridWidget::ScrollBarExtent() const {
  return QSize(rowBar_ ? vertical_->sizeHint().width() : 0, colBar_ ? horizontal_->sizeHint().height() : 0);
}

void GridWidget::PlaceScrollBars() {
  QSize extent = ScrollBarExtent();
  vertical_->setGeometry(width() - extent.width(), 0, extent.width(), height() - extent.height());
  horizontal_->setGeometry(0, height() - extent.height(), width() - extent.width(), extent.height());
}

void GridWidget::ShowEditor(const QRect& rect, const QString& text, const QFont& font, Qt::Alignment alignment) {
  editor_->setFont(font);
  editor_->setAlignment(alignment);
  editor_->setGeometry(rect);
  editor_->setText(text);
  editor_->end(false);
  editor_->show();
  editor_->setFocus();
}

void GridWidget::SetEditorText(const QString& text) {
  if (editor_->text() != text) editor_->setText(text);
}

void GridWidget::HideEditor() {
  // The editor may have lost the keyboard only to a message box about its
  // text: its window would give the keyboard back to it, hidden, and the
  // grid would hear no key after the box.
  const bool hadFocus = editor_->hasFocus() || editor_->window()->focusWidget() == editor_;
  editor_->hide();
  if (hadFocus) setFocus();
}

void GridWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void GridWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void GridWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void GridWidget::keyPressEvent(QKeyEvent* event) { event->accept(); }
void GridWidget::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

bool GridWidget::focusNextPrevChild(bool) { return false; }

bool GridWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
      grid_->OnGridMouseLeave();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void GridWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceScrollBars();
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const auto virtualKey = static_cast<UINT>(key->key() == Qt::Key_Backtab ? VK_TAB : mfc::VirtualKeyFromQt(key->key()));
  if (!EndsCellEditing(virtualKey)) return false;
  mfc::GuiInputState().NoteModifiers(key->modifiers());
  grid_->ProcessKeys(window_, WM_KEYDOWN, virtualKey, 1, 0);
  return true;
}

}  // namespace corvant::grid
