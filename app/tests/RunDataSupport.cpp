/*
 * Helpers for run-data tests: they read a data file's run count and stamp, read values from a
 * saved profile's JSON, and run an analysis in the window until its end has been handled. They
 * also run a session on the folder's "filter.qxp" in a process of its own, and copy a folder with
 * its top-level lock files removed.
 */
#include "app/tests/RunDataSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/document/CorvantDoc.h"
#include "app/tests/ProgramRuns.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "server/services/SimDataFile.h"

namespace corvant::app::testing {

// A file that does not open gives 0, the same as a file with no runs.
std::size_t RunsIn(const std::filesystem::path& dataFile) {
  corvant::server::SimDataReader reader;
  std::string error;
  return reader.Open(dataFile.string(), error) ? reader.RunCount() : 0;
}

// An empty string means the stamp could not be read.
std::string StampOf(const std::filesystem::path& dataFile) {
  std::string stamp;
  return corvant::server::ReadDataFileStamp(dataFile.string(), stamp) ? stamp : std::string();
}

// An unparsable profile, a missing "dataFiles" object or a missing place all give an empty string.
std::string RecordedStamp(const std::filesystem::path& profile, const std::string& place) {
  const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(profile), nullptr, false);
  if (saved.is_discarded()) return {};
  return saved.value("dataFiles", nlohmann::json::object()).value(place, "");
}

// Counts the elements at the JSON pointer; 0 if the profile does not parse or has nothing there.
std::size_t ValuesAt(const std::filesystem::path& profile, const std::string& pointer) {
  const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(profile), nullptr, false);
  const nlohmann::json::json_pointer place(pointer);
  return !saved.is_discarded() && saved.contains(place) ? saved[place].size() : 0;
}

void RunInTheWindow(CCorvantDoc& document, int type) {
  CCorvantManager* manager = document.GetManager();
  manager->SetCurrentType(type);
  // The engine stops counting as running before its end reaches the
  // window, whose handling of it still changes the profile: a save made
  // before that would leave the session's end unsaved.
  const int finished = manager->GetFinishedRunCount();
  ASSERT_TRUE(manager->StartRun());
  // Both must hold: not running, and more finished runs than before the start; gives up after ten
  // minutes.
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return !manager->IsRunning() && manager->GetFinishedRunCount() > finished; }, std::chrono::minutes(10)));
}

void SessionInTheWindow(const std::filesystem::path& folder,
                        const std::function<void(CCorvantDoc& document)>& session) {
  const int code = RunInProcess([&](CWnd&) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile((folder / "filter.qxp").c_str()));
    ASSERT_NE(document, nullptr);
    session(*document);
    // What the session did not save goes.
    document->SetModifiedFlag(FALSE);
  });
  EXPECT_EQ(code, 0);
}

// cp -a keeps the copy's modes and times; only the top-level .lock files are removed, since
// directory_iterator does not recurse.
std::filesystem::path KilledHere(const std::filesystem::path& folder) {
  const std::filesystem::path left = folder.string() + "-killed";
  EXPECT_EQ(std::system(("cp -a '" + folder.string() + "' '" + left.string() + "'").c_str()), 0);
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(left)) {
    if (entry.path().extension() == ".lock") std::filesystem::remove(entry.path());
  }
  return left;
}

}  // namespace corvant::app::testing
