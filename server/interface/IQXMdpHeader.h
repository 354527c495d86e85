#pragma once
// The curve-fit object: reads the reference waveform files of curve-fit
// specifications (.txt, .csv, .mdp), and converts them into the waveform
// viewer's data format.

#include <string>
#include <vector>

class IQXMdpHeader {
 public:
  virtual ~IQXMdpHeader();
  // The names of the file's waveforms, one per line of the list: every column
  // heading after the first, which is the sweep (time, frequency or the swept
  // source). 10343 when the file cannot be read, 10342 when it holds no valid
  // reference data.
  virtual int ReadFileLines(const std::string& path, std::vector<std::string>& lines) = 0;
  // Writes the file's reference data in the viewer's data format to
  // convertedPath, replacing what was there whole. 10343 or 10342 as above,
  // 10336 when the converted file cannot be written.
  virtual int WriteConvertedFile(const std::string& path, const std::string& convertedPath) = 0;
};

// A new curve-fit object, deleted by its owner.
extern "C" IQXMdpHeader* getCurveFitObj();
