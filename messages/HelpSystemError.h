#pragma once
// Reports what the help library's show-tag operation returned.

// Shows the common-catalog message of the help error code in an error box
// titled "Help" (also for code 0, which is success); true when the code is 0.
bool ReportHelpSystemError(int code);
