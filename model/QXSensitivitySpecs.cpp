/*
 * Starts a sensitivity spec with its notes set to the Okay record string.
 */
#include "model/QXSensitivitySpecs.h"

CQXSensitivitySpecs::CQXSensitivitySpecs() : m_notes(corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY)) {}
