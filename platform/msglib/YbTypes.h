#pragma once
// The message library's enumerations: message types and the result codes of
// its calls.

enum xmr_msg_type {
  XMR_MSG_PLAIN = 0,  // a message without a severity
  XMR_MSG_ERROR = 1,
  XMR_MSG_WARNING = 4,
  XMR_MSG_INFO = 5,
  XMR_MSG_QUESTION = 7,
};

enum xmr_error_code {
  XMR_SUCCESS = 0,
  XMR_NOT_INITIALIZED,   // initMS has not run
  XMR_UNKNOWN_MODULE,    // no module of that prefix
  XMR_UNKNOWN_MESSAGE,   // the module's catalogs hold no such number
};
