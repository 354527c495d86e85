#pragma once
// The tests of the mark an analysis grid's row shows while its results are
// without their data: the filter example, run in the window and saved
// twice, its first save's data kept aside; the ways a project loses the
// data its profile names; and the status cell of a grid's row.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/tests/ReopenSupport.h"
#include "platform/grid/GridTypes.h"

class CCorvantDoc;
class CZWGridView;

namespace corvant::app::testing {

// The flag pictures a status cell shows for a warning and for "Okay".
inline constexpr const char* kWarningFlag = "#BMP(26838)";
inline constexpr const char* kOkayFlag = "#BMP(26837)";

// The flag and tip of the row's status cell.
std::pair<std::string, std::string> CellStatus(CZWGridView& view, ROWCOL row, ROWCOL statusColumn);
// Those of the first row whose profile column reads `profile`; empty when
// no row does.
std::pair<std::string, std::string> RowStatus(CZWGridView& view, ROWCOL profileColumn, ROWCOL statusColumn,
                                              const char* profile);

// A way the twice-saved project (`folder`) loses the data of a simulation
// profile, and what its rows say then.
struct DataLoss {
  const char* what;
  std::function<void(const std::filesystem::path& folder, const std::filesystem::path& firstSave)> act;
  std::function<std::string(const std::filesystem::path& folder)> reason;
};
// For the simulation profile's folder ("step") and the data file the
// analysis's results name ("mc.dat").
std::vector<DataLoss> DataLosses(const std::string& simulation, const std::string& dataFile);

// The flag and tip of the status cell of the row of the simulation profile
// ("step.sim") in the analysis's grid of the document.
using StatusOf = std::function<std::pair<std::string, std::string>(CCorvantDoc& document, const char* profile)>;

// The example (the filter, "sallen_key") with the real server, whose
// analysis SaveTwice runs and saves twice in the window.
class DataMarkTest : public ExampleTest {
 protected:
  // For each DataLoss of the simulation profile's data file: the
  // twice-saved project opens with the simulation profile's row marked,
  // saved and opened anew it is marked again and the profile holds no mark,
  // and a new run of the analysis shows "Okay" again.
  void ExpectMarkedUntilARun(int type, const std::string& simulation, const std::string& dataFile,
                             const StatusOf& status);
  // Runs the analysis and saves, keeps that save's data folder aside, runs
  // and saves again, and closes the profile; false when a step fails.
  bool SaveTwice(int type);
  // A copy of the twice-saved project; its profile's path.
  std::filesystem::path CopyOfSaved(const std::string& name);
  // Where the first save's data folder is kept.
  std::filesystem::path FirstSave() const { return m_dir / "first"; }
};

}  // namespace corvant::app::testing
