#pragma once
// Values as the data-model objects carry them: texts of engineering numbers
// as the program writes and reads them ("10k", "4.7uF", "5%", "-2.2 meg").
// The one place where an engine turns such a text into a number and a
// number back into such a text.

#include <optional>
#include <string>
#include <string_view>

namespace corvant::server {

// The number of a value text, read as the program reads one: blanks, an
// optional sign, a decimal number in the C locale (an exponent only when
// digits follow its letter), then optionally, after blanks or not, one word
// of a scale suffix (f p n u m mil k meg g t in either case; "M" is milli)
// and a unit of any characters ("Ohm", "%", "V/us"), which carry no meaning.
// nullopt for an empty text, a text not starting with a number, a second
// word after the unit, or a value that is not finite.
std::optional<double> ReadValueText(std::string_view text);

// The text the program shows and reads back: 14 significant digits, trailing
// zeros dropped, with the scale suffix of the value's decade (f p n u m k
// meg g t) and then `unit`: 4700 -> "4.7k", 1.5e-8 -> "15n", 5 with "%" ->
// "5%". Magnitudes outside [1e-15, 1e15) are written with an exponent and
// no suffix. A value that is not finite gives the empty text.
std::string WriteValueText(double value, std::string_view unit = {});

}  // namespace corvant::server
