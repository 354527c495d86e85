#pragma once
// What the served objects ask of the program's application object and main
// window when they carry out a request. The application implements it and
// hands itself to StartAutomation; without a host (before start-up, or in a
// program that serves no requests) the requests that need it do nothing and
// the session name is refused.

class CCorvantDoc;

class CQXAutomationHost {
 public:
  virtual ~CQXAutomationHost() = default;

  // The host start-up gave, or null.
  static CQXAutomationHost* Get();
  // Returns the host it replaces.
  static CQXAutomationHost* Set(CQXAutomationHost* host);

  // Restores the main window when it is minimised and brings it forward.
  virtual void BringToFront() = 0;
  // Selects Smoke, shows its window, selects the transient simulation
  // profile of that name and, with start, starts a Smoke run when one may.
  virtual void ViewStressAnalysis(const char* simProfileName, bool start) = 0;
  // Adds the '|'-separated design parameters to the optimizer parameters
  // view of the document (the optimizer window is shown already).
  virtual void AddOptimizerParameters(CCorvantDoc& doc, const char* parameterList) = 0;
  // The session name the cross-highlighting client connects with next.
  virtual void SetDsxSessionName(const char* sessionName) = 0;
};
