/*
 * Builds a scale from two values given in either order, smaller first.
 */
#include "platform/chart/Scale.h"

CScale CScale::total(double a, double b) { return a <= b ? CScale(a, b) : CScale(b, a); }
