#pragma once
// The widget that holds a frame's views: it lays them out again whenever
// its size changes, as the frame's own layout would.

#include <QWidget>

namespace corvant::mfc {

class FrameClientArea : public QWidget {
 public:
  explicit FrameClientArea(QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace corvant::mfc
