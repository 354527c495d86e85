#pragma once
// The grids of the analysis windows that a person types, pastes or sends
// rows into, each found in its window: null in a window of another kind.

class CFrameWnd;
class CQXGridView;

namespace corvant::sensitivity::testing {

CQXGridView* MonteCarloStatistics(CFrameWnd* frame);
// The measurements' tab is brought to the front.
CQXGridView* PlotterMeasurements(CFrameWnd* frame);
CQXGridView* PlotterParameters(CFrameWnd* frame);
CQXGridView* OptimizerGoals(CFrameWnd* frame);
CQXGridView* OptimizerParameters(CFrameWnd* frame);
CQXGridView* SensitivityMeasurements(CFrameWnd* frame);

}  // namespace corvant::sensitivity::testing
