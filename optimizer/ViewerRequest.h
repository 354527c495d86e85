#pragma once
// The request that shows optimizer traces in the simulator's waveform
// viewer: six texts, each row of the request adding one quoted entry to
// each. Texts 1 to 5 separate their entries with ";" (the simulation file,
// the trace expression, the run's data section, the converted reference
// file and its waveform); text 6 holds the rows' data files back to back.
//
// The texts of a row come from the user (expressions, file names): one
// that holds a ";" or a double quote would split or end an entry, so such
// a row is refused, and the whole request with it, with a message naming
// the text.

#include <array>
#include <string>

namespace corvant::optimizer {

struct ViewerRow {
  std::string simulationFile;
  std::string expression;
  std::string section;
  std::string referenceFile;
  std::string waveform;
  std::string dataFile;
};

class ViewerRequest {
 public:
  // False, adding nothing, when a text of the row holds ";" or a quote; the
  // refused text is said in the output window.
  bool Add(const ViewerRow& row);
  const std::array<std::string, 6>& Texts() const { return m_texts; }
  int GetRowCount() const { return m_nRows; }

 private:
  std::array<std::string, 6> m_texts;
  int m_nRows = 0;
};

// The file the server converts a reference file into for the viewer when
// the runs of the server's profile file `profilePath` show it: beside that
// file (ConvertedReferencePath of the server's profile paths), with "/"
// separators ("refs/meas.txt" gives "<its folder>/meas_txt.csd"); empty for
// a path without a file name. A run that keeps nothing beside the user's
// profile has the server open a copy elsewhere, and the file goes there.
std::string ConvertedReferencePath(const std::string& profilePath, const std::string& referenceFile);

// A reference path as the grid keeps it: a file inside the current
// directory becomes "./" and its path from there, and every "\" a "/"; a
// path starting with "." stays as it is but for the "\".
std::string NormalizeReferencePath(const std::string& path);

}  // namespace corvant::optimizer
