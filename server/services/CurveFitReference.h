#pragma once
// A curve-fit reference file: measured or wanted waveforms that curve-fit
// specifications compare simulated traces with. All three kinds are text:
// - lines starting with "#", "*" or ";", and blank lines, are comments;
// - the first other line holds the column headings: the sweep ("Time",
//   "Frequency" or the swept source), then one name per waveform;
// - every following line holds one number per column.
// A ".csv" file separates its columns with commas; ".txt" and ".mdp" files
// with blanks or tabs (or commas). Headings may be quoted with double quotes.
// Numbers are read as the simulator reads them: plain or with a scale suffix
// and unit letters (1.5u, 10k, 2meg, 1.5us); but an exponent cut off
// ("4.87e") is no number, and a value beyond 1e300 in magnitude is refused,
// as a curve fit could not take differences of it.
//
// The waveform viewer gets a reference converted into its own data format
// (the ".csd" files it shows): a comment naming the reference file, the
// headings in double quotes separated by tabs, then one line per row, tab
// separated, each number written so that it reads back exactly.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

struct CurveFitReference {
  std::vector<std::string> headings;          // the sweep's first
  std::vector<std::vector<double>> columns;   // one per heading, each as long as the rows
};

// Parses the text of a file named `fileName` (its extension picks the
// separator). False with a text naming the line at fault when the text has
// no heading line, a heading is empty, two waveforms have one name (case
// aside), a double quote is not closed, a row has the wrong number of
// columns or a value is no number or out of range.
bool ParseCurveFitReference(std::string_view text, std::string_view fileName, CurveFitReference& reference,
                            std::string& error);

// The reference in the viewer's data format, read from `source`; where it
// goes is ConvertedReferencePath (server/profile/ProfilePaths.h).
// ParseCurveFitReference reads it back as the same reference.
std::string FormatConvertedReference(const CurveFitReference& reference, std::string_view source);

}  // namespace corvant::server
