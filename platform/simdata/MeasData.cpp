/*
 * The constructor and setters store their values exactly as given, and the type is not checked
 * against the three kinds.
 */
#include "platform/simdata/MeasData.h"

MeasData::MeasData(const tvr_string& name, bool enabled, char type) : name_(name), enabled_(enabled), type_(type) {}

void MeasData::setName(const tvr_string& name) { name_ = name; }

void MeasData::setEnabled(bool enabled) { enabled_ = enabled; }
