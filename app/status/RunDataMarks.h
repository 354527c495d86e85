#pragma once
// What an analysis grid's status cell shows of rows whose results are
// without their data: the saved data file their simulation profile's
// results name is missing or of another save, so nothing draws or goes on
// from them although their numbers are shown. The mark is asked of the open
// profile's data each time a grid is filled and is never part of a record,
// so a save keeps none of it and a new run's data takes it away.
//
//   corvant::app::RunDataMarks marks(*manager, AnalysisMonteCarlo);
//   const corvant::app::RowStatus status =
//       marks.Of(record.GetProfileName(), hasResults, record.GetSeverity(true), record.GetNotes());
//   SetStatusCell(range, status.flag, status.tip.c_str());

#include <map>
#include <string>

class CCorvantManager;

namespace corvant::app {

// A status cell's flag (a record status code, kStatusOk ...) and tip.
struct RowStatus {
  int flag = 0;
  std::string tip;
};

// The status with the mark of results without their data for `problem`
// (as RunDataMarks::Problem gives it): at least a warning, whose tip says
// why after what the status says besides "Okay". As it is for no problem.
RowStatus MarkedStatus(RowStatus status, const std::string& problem);

// The marks of one grid's fill, each simulation profile's data file read once.
class RunDataMarks {
 public:
  // `type`: the analysis (AnalysisType.h) whose results the grid shows.
  RunDataMarks(const CCorvantManager& manager, int type);

  // Why the results of the simulation profile are without their data, as
  // the output pane says it at an open; empty when a read finds their data
  // or they name none.
  const std::string& Problem(const char* profileName);

  // The row's own flag and notes, marked (MarkedStatus) when the row has
  // results and they are without their data.
  RowStatus Of(const char* profileName, bool hasResults, int flag, const char* notes);

 private:
  const CCorvantManager& m_manager;
  // The data file the analysis's results name (AnalysisDataFileName).
  const char* m_fileName;
  std::map<std::string, std::string> m_problems;
};

}  // namespace corvant::app
