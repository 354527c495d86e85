#pragma once
// The callbacks the manager hands to the controllers. They run on a
// controller's thread. Their context is the handle of the manager window
// they report to; they only post to it (a text as a heap copy that the
// handler frees). A handle is never reused, so a report for a manager
// window that is gone is dropped, its copy freed.

void OnEngineText(int severity, const char* text, void* context);
void OnOptimizerProgress(int code, long value, void* context);
void OnSensitivityProgress(int code, long value, void* context);
void OnMonteCarloProgress(int code, long value, void* context);
void OnPPlotProgress(int code, long value, void* context);
