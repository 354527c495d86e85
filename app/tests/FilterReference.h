#pragma once
// A curve-fit reference for the shipped filter example, made as a bench
// measurement would be: the gain in dB of its unity-gain low-pass with R1 and
// C1 as given (R2 = 10k and C2 = 10n as in the design) at the frequencies the
// example simulates, 50 a decade from 10 Hz to 100 kHz, as a ".csv" text
// with the headings "Frequency" and "gain".

#include <string>

namespace corvant::app::testing {

std::string FilterReferenceText(double r1, double c1);

}  // namespace corvant::app::testing
