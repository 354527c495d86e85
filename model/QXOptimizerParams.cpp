/*
 * A new optimizer parameter starts with the record's okay text as its notes.
 */
#include "model/QXOptimizerParams.h"

CQXOptimizerParams::CQXOptimizerParams() : m_notes(corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY)) {}
