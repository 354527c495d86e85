#pragma once
// Axis numbers are written with a printf format of one number, such as "%g"
// or "%g%%". A format that is not exactly one floating-point conversion
// (flags, and a width and precision of up to two digits, allowed) among plain text and "%%" is not used:
// the number is written with "%g" instead, so a bad format can never read
// arguments that are not there.

#include "platform/mfc/String.h"

// True for a format that SRGFormatAxisValue uses as it is.
bool SRGIsAxisFormat(const CString& format);
// The value written with the format, or with "%g" when the format is empty or
// not an axis format.
CString SRGFormatAxisValue(const CString& format, double value);
