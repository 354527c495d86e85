#pragma once
// The widget of a grid window: it takes the window's mouse and key input
// (Tab included), carries the scroll bars that follow the grid's top row and
// left column, and the line editor that edits the current cell in place.

#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>
#include <functional>

class CWnd;
class CGXGridCore;

namespace corvant::grid {

class GridWidget : public QWidget {
 public:
  GridWidget(QWidget* parent, CWnd* window, CGXGridCore* grid);

  // Ranges, positions and visibility of the scroll bars from the grid.
  void SyncScrollBars();
  // Where the user dragged a bar's thumb (the 16 bits of a scroll message
  // cannot carry positions beyond 65535).
  int ThumbPosition(bool vertical) const { return (vertical ? vertical_ : horizontal_)->sliderPosition(); }
  QScrollBar* ScrollBar(bool vertical) const { return vertical ? vertical_ : horizontal_; }
  // The width of the vertical bar and the height of the horizontal bar, 0
  // for a bar the grid does not need.
  QSize ScrollBarExtent() const;

  void ShowEditor(const QRect& rect, const QString& text, const QFont& font, Qt::Alignment alignment);
  void SetEditorText(const QString& text);
  void HideEditor();
  QLineEdit* Editor() const { return editor_; }
  // Called with the editor's text whenever the user changes it.
  std::function<void(const QString&)> onEdited;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // The pointer leaving, the widget hiding and its window going inactive
  // take the tips that follow the pointer away.
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Keys that end or move the editing go from the editor to the grid.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Which bars the grid needs, from none: a bar for a direction in which
  // it is scrolled or its items do not all fit.
  void DecideBars();
  void PlaceScrollBars();

  CWnd* window_;
  CGXGridCore* grid_;
  QScrollBar* vertical_;
  QScrollBar* horizontal_;
  QLineEdit* editor_;
  // The bars decided on; the grid's area leaves room for them.
  bool rowBar_ = false;
  bool colBar_ = false;
  bool syncing_ = false;
};

}  // namespace corvant::grid
