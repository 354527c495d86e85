#pragma once
// A status message: a record status code with its text.

#include "model/RecordAccessors.h"

class CQXMessage {
 public:
  CQXMessage() = default;
  CQXMessage(int code, UINT stringId);
  CQXMessage(int code, const char* text);
  CQXMessage(const CQXMessage&) = default;
  CQXMessage& operator=(const CQXMessage&) = default;
  virtual ~CQXMessage() = default;

  QX_VALUE(Code, int, m_code)
  QX_TEXT(Text, m_text)

 private:
  int m_code = corvant::model::kStatusOk;
  CString m_text;
};
