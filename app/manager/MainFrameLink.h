#pragma once
// What the analysis manager and the profile document ask of the program's
// main window: its title, its two toolbar selectors, the search for a
// running waveform viewer and the log file its output pane writes to. The main frame implements it; without a main
// window of that kind (batch tests, a frame that does not offer it) the
// requests do nothing.

class CQXMainFrameLink {
 public:
  virtual ~CQXMainFrameLink() = default;

  // The link of the application's main window, or null.
  static CQXMainFrameLink* Get();

  // The profile's name before the base title; null: the base title alone.
  virtual void UpdateTitle(const char* profileName) = 0;
  // Shows analysis 1 to 5 in the analysis selector, or refills it with
  // "Select Analysis" for any other value; false when it cannot.
  virtual bool SelectAnalysisInToolbar(int type) = 0;
  // The smoke-profile selector: emptied, filled item by item, its current item shown.
  virtual void ClearProfileSelector() = 0;
  virtual void AddToProfileSelector(const char* profileName) = 0;
  virtual void SelectInProfileSelector(const char* profileName) = 0;
  // Shows the optimizer engine (0 LSQ, 1 Modified LSQ, 2 Random, 3
  // Discrete, 4 simulated annealing) in the engine selector.
  virtual void SelectEngineInToolbar(int engine) = 0;
  // Looks for a running waveform viewer before an optimizer run.
  virtual void CheckForWaveformViewer() = 0;
  // Every line the output pane shows from now on is appended to the file
  // too (an analysis's log), which takes the access of the file accessOf
  // names (the profile it is kept for) when there is one; null or empty: to
  // no file.
  virtual void LogOutputTo(const char* path, const char* accessOf = nullptr) = 0;
  // While a call the user may stop takes long (a run's start writing its
  // working copy), true keeps the window's Stop command alive, its button
  // and menu item, and holds every other input and command of the window;
  // false gives them back. False when the window cannot: the caller then
  // takes all its input.
  virtual bool HoldInputButStop(bool hold) = 0;
};
