#pragma once
// The simulation-data service: opens a data file the engines wrote (the runs
// of an analysis, "opt.dat") and answers where each run is in it.

class IQXSimData {
 public:
  virtual ~IQXSimData();
  // Reads the data file; mode "r". 0 on success.
  virtual int Open(const char* path, const char* mode) = 0;
  // The section (counted from 1) that holds the run; 0 when the call succeeds.
  virtual int GetRunSection(int run, int& section) = 0;
};

// A new simulation-data object, deleted by its owner.
extern "C" IQXSimData* createSimData();
