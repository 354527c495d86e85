#pragma once
// The stored measurements of a definitions file (.vtl): the section
// "[MEASUREMENTS]", one measurement a line as "<kind> <flag> <expression>"
// with the kind "TR", "DC" or "AC" and the flag 1 (enabled) or 0. The
// measurements are read, filtered by kind, edited and written back; every
// line outside the section is written back as it was read.

#include <string>
#include <vector>

#include "platform/simdata/MeasData.h"

class CMeasurementListFile {
 public:
  static constexpr unsigned char kAllKinds = 255;

  void SetPath(const std::string& path) { path_ = path; }
  const std::string& GetPath() const { return path_; }
  // 0, 1 and 2 (kMeasTransient, kMeasDC, kMeasAC), or the letters 'T', 'D'
  // and 'A' for them; anything else means all kinds.
  void SetAnalysisType(int kind);
  unsigned char GetAnalysisType() const { return filter_; }

  // Reads the file afresh, dropping unsaved edits: 0, or 1 without a path. A
  // missing or unreadable file reads as no measurements; one that exists but
  // cannot be read is then never written.
  int Load();
  // The measurements of the filter's kind (all for kAllKinds), in file order;
  // loads first when nothing is loaded. 1 when that load fails.
  int GetMeasurements(std::vector<MeasData>& out);

  // The editing operations work on the measurements of the filter's kind and
  // find them by name ignoring case. They return 1 when the filter is
  // kAllKinds or the file cannot be loaded.
  // Adds an enabled or disabled measurement unless one of that name exists.
  // 1 also for a name with a line break, which the file cannot hold.
  int AddMeasurement(const tvr_string& name, bool enabled);
  int RemoveMeasurement(const tvr_string& name);
  int SetEnabled(const tvr_string& name, bool enabled);
  // 1 also when there is no such measurement.
  int GetEnabled(const tvr_string& name, bool& enabled);

  // Writes the measurements into the section (appending the section when
  // the file has none) by replacing the file as a whole, so a failure leaves
  // the old file. 0, or 1 when the file cannot be written or was not
  // readable. The next access reads the file again.
  int Save();
  // Save when an edit was made since the last load; 0 without one.
  int SaveIfModified();
  bool IsModified() const { return modified_; }

 private:
  int EnsureLoaded();
  int PrepareEdit();
  MeasData* Find(const tvr_string& name);
  std::string FormatSection() const;

  // Every line of the file as read, without its "\n".
  std::vector<std::string> lines_;
  std::vector<MeasData> measurements_;
  std::string path_;
  // 1-based number of the "[MEASUREMENTS]" line, 0 without one.
  std::size_t headerLine_ = 0;
  // The index of the first line after the section's entries.
  std::size_t sectionEnd_ = 0;
  unsigned char filter_ = kAllKinds;
  bool modified_ = false;
  bool loaded_ = false;
  // False when the file exists but could not be read.
  bool writable_ = true;
};
