/*
 * Builds a parametric-plot fixture over the fake server. The constructor records a tran.sim
 * simulation profile, the fake's data root and two file paths. SetItems replaces the fake
 * profile's parameters, specifications and run values with a list of SweptItems, such as
 * FilterSweep's. OpenWindow registers a view class and opens a saved design to show it. The
 * destructor undoes that registration after the documents close.
 */
#include "pplot/tests/PPlotTestData.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/manager/CorvantManager.h"
#include "platform/com/apartment/Apartment.h"
#include "server/datamodel/PPlotData.h"

namespace corvant::pplot::testing {

PlotResultsFixture::PlotResultsFixture() {
  // The waveform viewer is reached as an automation server.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  AddSimulationProfile("tran.sim", 0);
  // The lock lasts until the constructor returns, so all three writes to the fake's data happen
  // under it.
  auto lock = m_fake.Lock();
  m_fake.Data().dataRoot = DataRoot();
  m_fake.Data().filePaths[1] = PathOf("design/filter.cir");
  m_fake.Data().filePaths[11] = PathOf("filter.tbl");
}

PlotResultsFixture::~PlotResultsFixture() {
  if (CCorvantManager* manager = Manager()) manager->ReleaseAdvancedRunClient(false);
  // Documents close and events are pumped before the analysis window is unregistered and COM is
  // uninitialized.
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  RegisterAnalysisWindow(AnalysisPPlot, nullptr, nullptr);
  CoUninitialize();
}

// Each value list has four entries, one per run. R1 and C1 carry a level, so SetItems makes them
// parameters. The tran.sim entries become specifications, and the last is a trace with no run
// values.
std::vector<SweptItem> PlotResultsFixture::FilterSweep() {
  return {{"R1", "R", {1000, 2000, 1000, 2000}, "Outer", false, true},
          {"C1", "C", {1e-9, 1e-9, 2.5e-9, 2.5e-9}, "Inner1", false, true},
          {"tran.sim", "max(v(out))", {0.5, 0.25, 0.75, 0.125}, "", false, true},
          {"tran.sim", "v(out)", {}, "", true, true}};
}

void PlotResultsFixture::SetItems(const std::vector<SweptItem>& items) {
  auto lock = m_fake.Lock();
  corvant::server::PPlotSection& section = m_fake.Data().profile.parametricPlot;
  section.parameters = {};
  section.specifications = {};
  section.runValues.clear();
  for (const SweptItem& item : items) {
    // A non-empty level marks a parameter. Every parameter gets the same sweep type and points,
    // whatever its values.
    if (!item.level.empty()) {
      auto parameter = std::make_unique<CPplotParameter>();
      parameter->setRefDes(item.group.c_str());
      parameter->setParamName(item.name.c_str());
      parameter->setSweepVariable(item.level.c_str());
      parameter->setState(item.on ? 1 : 0);
      parameter->setSweepType(1);
      parameter->setPoints("1,2,1");
      section.parameters.Add(std::move(parameter));
    } else {
      auto measurement = std::make_unique<CPplotSpecification>();
      measurement->setProfileName(item.group.c_str());
      measurement->setName(item.name.c_str());
      measurement->setIsMeasurement(!item.trace);
      measurement->setState(item.on ? 1 : 0);
      section.specifications.Add(std::move(measurement));
    }
    // Columns are keyed group::name, such as R1::R with 1000, 2000, 1000, 2000. Items without
    // values get no column.
    if (!item.values.empty()) section.runValues.push_back({item.group + "::" + item.name, item.values});
  }
}

CView* PlotResultsFixture::OpenWindow(CRuntimeClass* viewClass) {
  using corvant::app::testing::TestAnalysisFrame;
  RegisterAnalysisWindow(AnalysisPPlot, viewClass, RUNTIME_CLASS(TestAnalysisFrame));
  m_pDocument = Open(WriteFile("design.qxp", "saved"));
  if (!m_pDocument || !m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW)) return nullptr;
  QCoreApplication::processEvents();
  Pump();
  return m_pDocument->FindViewOfClass(viewClass);
}

std::string PlotResultsFixture::WriteTraceData(const std::string& profileName) {
  const std::filesystem::path folder = std::filesystem::path(DataRoot()) / profileName;
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "pp.dat";
  std::ofstream(file) << "runs\n";
  // The returned path is joined with '/', not with the filesystem path used to write it.
  return DataRoot() + "/" + profileName + "/pp.dat";
}

std::vector<std::string> PlotResultsFixture::Messages() const {
  std::vector<std::string> texts;
  for (const auto& request : m_interaction.MessageBoxes()) texts.push_back(request.text);
  return texts;
}

}  // namespace corvant::pplot::testing
