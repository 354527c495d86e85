/*
 * Every specification, standard or curve-fit, starts with the record's okay text as notes.
 */
#include "model/QXOptimizerSpecs.h"

CQXOptimizerSpecs::CQXOptimizerSpecs() : m_notes(corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY)) {}
