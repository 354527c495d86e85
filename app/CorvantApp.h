#pragma once
// The application object: one per process, built before the Qt application
// and living until the process ends.

class CCorvantApp {
 public:
  CCorvantApp();
  ~CCorvantApp();
  CCorvantApp(const CCorvantApp&) = delete;
  CCorvantApp& operator=(const CCorvantApp&) = delete;

  // Starts the program with its command line; returns the process exit code.
  int Run(int argc, char** argv);
};

// The process's application object.
CCorvantApp& theApp();
