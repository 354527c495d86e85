/*
 * Defines the base's virtual destructor out of line, in this file.
 */
#include "server/datamodel/SectionData.h"

gSectionData::~gSectionData() = default;
