/*
 * Turns a part-type text into a part kind by a case-blind match.
 */
#include "model/QXPropertyMap.h"

int GetPartTypeIndex(const char* text) {
  static constexpr const char* kPartTypes[] = {"Resistance", "Capacitance", "Inductance", "Other"};
  // The table order must match kinds 0 to 3: "inductance" gives 2.
  for (int kind = QX_PART_RESISTOR; kind <= QX_PART_OTHER; ++kind) {
    if (corvant::model::EqualNoCase(text, kPartTypes[kind])) return kind;
  }
  return QX_PART_PARAMETER;
}
