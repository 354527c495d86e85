#pragma once
// What the framework's analysis grids ask of an analysis window (the
// sensitivity, optimizer, Monte Carlo and parametric-plot splitter frames):
// Tab moves the focus between its panes, and Send To hands rows to the grid
// that receives them. Each analysis's frame implements it.

class CQXGridView;

class CQXAnalysisFrameServices {
 public:
  virtual ~CQXAnalysisFrameServices() = default;

  // Moves the focus to the next pane (the frame reads the Shift key itself).
  virtual void CycleActivePane() = 0;
  // The grid that receives the rows sent to this analysis; null when none.
  virtual CQXGridView* GetSendToTargetGrid() = 0;
};
