#pragma once
// Automation values on the bus: the D-Bus type of each automation type, and
// the conversions of arguments and results between the two. Texts are
// UTF-16 on both sides.

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/com/types/Variant.h"

namespace corvant::com::bus {

// The D-Bus signature of a parameter or result type (an out parameter's type
// without its VT_BYREF); empty for a type the bus cannot carry.
QString SignatureOf(VARTYPE type);

// One argument as a call brings it; false (with the reason) for a D-Bus type
// that has no automation counterpart (arrays, structures, object paths).
bool ToVariant(const QVariant& value, Variant* out, QString* problem);
// A value for the reply: the value itself for the types SignatureOf knows,
// otherwise its text.
QVariant FromVariant(const VARIANT& value);

}  // namespace corvant::com::bus
