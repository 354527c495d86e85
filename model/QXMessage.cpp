/*
 * Builds a status message from a code and either a string resource or given text.
 */
#include "model/QXMessage.h"

CQXMessage::CQXMessage(int code, UINT stringId) : m_code(code), m_text(corvant::model::LoadRecordString(stringId)) {}

CQXMessage::CQXMessage(int code, const char* text) : m_code(code) { corvant::model::AssignText(m_text, text); }
