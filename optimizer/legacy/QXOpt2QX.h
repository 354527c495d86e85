#pragma once
// The import of the simulator's legacy optimizer data: a ".opt" file beside
// a design, with "@specs", "@params" and "@controls" sections, becomes the
// optimizer's standard and curve-fit specifications, its parameters and the
// options of its Modified LSQ engine.
//
// The file comes from outside the program, so each entry is read strictly:
// an entry that has begun must be complete, each number it gives must read
// as one, and no word may run past 255 characters. An entry that breaks these
// rules is skipped, with the file's path, its line and why (GetSkipped), and
// every other entry is still imported; an option that does not read keeps
// the value it had. Lines that begin no entry are skipped silently, and so
// are the specifications of simulation profiles the design does not have.
//
// A user of the importer constructs it, calls ReadFile and, when that
// succeeds, takes the three lists and tells the user what was skipped.

#include <istream>
#include <string>
#include <vector>

#include "model/QXOptimizerEngineSettings.h"
#include "model/QXOptimizerParams.h"
#include "model/QXOptimizerSpecs.h"
#include "model/QXProfile.h"

class CQXOpt2QX {
 public:
  // The design's simulation profiles (null or empty: a specification of any
  // profile is taken) and the Modified LSQ options that the controls go to
  // (null: they go nowhere). Both must outlive the importer.
  CQXOpt2QX(const char* path, const std::vector<CQXProfile>* profiles, CQXOptimizerLSQModifiedSettings* options);
  CQXOpt2QX(const CQXOpt2QX&) = delete;
  CQXOpt2QX& operator=(const CQXOpt2QX&) = delete;
  virtual ~CQXOpt2QX() = default;

  // False when the file cannot be opened; the options are then untouched.
  bool ReadFile();
  // The same for contents at hand; the path still names them in a note.
  void ReadFrom(std::istream& in);

  // One note for each entry or option skipped, in file order:
  // "The optimizer data "<path>", line <n>: <reason>; the entry is skipped."
  const std::vector<std::string>& GetSkipped() const { return m_skipped; }

  const std::vector<CQXOptimizerStdSpecs>& GetStdSpecs() const { return m_stdSpecs; }
  const std::vector<CQXOptimizerCurveFitSpecs>& GetCurveFitSpecs() const { return m_curveFitSpecs; }
  const std::vector<CQXOptimizerParams>& GetParams() const { return m_params; }

  // The component that legacy parameters belong to: the design's
  // optimizer-parameter part.
  static constexpr const char* kParameterComponent = "OPTPARAM";

 private:
  class Reading;

  std::string m_path;
  const std::vector<CQXProfile>* m_pProfiles;
  CQXOptimizerLSQModifiedSettings* m_pOptions;
  std::vector<CQXOptimizerStdSpecs> m_stdSpecs;
  std::vector<CQXOptimizerCurveFitSpecs> m_curveFitSpecs;
  std::vector<CQXOptimizerParams> m_params;
  std::vector<std::string> m_skipped;
};
