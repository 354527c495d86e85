/*
 * Gives each message that the manager window receives a number, by registering the message's name.
 * The sender and the receiver therefore agree on the number without fixing it here.
 */
#include "app/status/ManagerMessages.h"

#include "platform/win32/Message.h"

// Registered while the process builds its global objects, before any
// engine can report.
const UINT WM_TEVRA_QX_OUTPUT_MSG = RegisterWindowMessage("WM_TEVRA_QX_OUTPUT_MSG");
const UINT WM_TEVRA_QX_FILTER_OUTPUT_MSG = RegisterWindowMessage("WM_TEVRA_QX_FILTER_OUTPUT_MSG");
const UINT WM_TEVRA_QX_OPTIMIZER_MSG = RegisterWindowMessage("WM_TEVRA_QX_OPTIMIZER_MSG");
const UINT WM_TEVRA_QX_SENSITIVITY_MSG = RegisterWindowMessage("WM_TEVRA_QX_SENSITIVITY_MSG");
const UINT WM_TEVRA_QX_MONTE_CARLO_MSG = RegisterWindowMessage("WM_TEVRA_QX_MONTE_CARLO_MSG");
const UINT WM_TEVRA_QX_PPLOT_MSG = RegisterWindowMessage("WM_TEVRA_QX_PPLOT_MSG");
// The smoke check's message carries one of the SmokeMessageKind values in wParam.
const UINT WM_TEVRA_QX_SMOKE_MSG = RegisterWindowMessage("WM_TEVRA_QX_SMOKE_MSG");
