#pragma once
// The application with an open profile whose design (on the scripted fake
// server) has nodes, devices and two simulation profiles, each with a
// definitions file of its own, and an analysis grid of that profile from
// which the measurement dialogs open.

#include <string>

#include "app/document/AnalysisWindows.h"
#include "app/tests/AppTestSupport.h"
#include "core/grid/QXGridView.h"
#include "server/datamodel/ProfileData.h"

namespace corvant::measure::testing {

using corvant::app::testing::TestAnalysisFrame;

class TestMeasurementGrid : public CQXGridView {
  DECLARE_DYNCREATE(TestMeasurementGrid)
};

class MeasurementDialogTest : public corvant::app::testing::AppTest {
 protected:
  MeasurementDialogTest() {
    {
      auto lock = m_fake.Lock();
      corvant::server::DesignInfo& design = m_fake.Data().design;
      design.nodes = {"1", "out", "in"};
      design.devices = {{"R1", {"1", "2"}, {"in", "out"}},
                        {"Q1", {"c", "b", "e"}, {"out", "in", "0"}},
                        {"K1", {"a", "b"}, {"1", "0"}}};
      m_fake.Data().filePaths[1] = PathOf("design.cir");
    }
    AddProfile("TRAN1", "tran1.sim", 0);
    AddProfile("AC1", "ac1.sim", 2);
    WriteFile("tran1.vtl",
              "[MACROS]\nSQ(x) = x*x\n[GOAL FUNCTIONS]\nRisetime(1) = x2-x1\n{ body }\n"
              "[MEASUREMENTS]\nTR 1 Risetime(V(out))\nTR 0 max(v(out))*2M\nAC 1 GainAt(V(out),1k)\n");
    WriteFile("ac1.vtl", "[MACROS]\nF(a,b) = a+b\n[MEASUREMENTS]\nAC 1 Bandwidth(V(out),3)\nTR 1 Max(V(in))\n");
    RegisterAnalysisWindow(AnalysisPPlot, RUNTIME_CLASS(TestMeasurementGrid),
                           RUNTIME_CLASS(TestAnalysisFrame));
    document = Open(WriteFile("d.qxp", "saved"));
    if (document && document->ShowPPlotFrame(SW_SHOW))
      grid = dynamic_cast<CQXGridView*>(document->FindViewOfClass(RUNTIME_CLASS(TestMeasurementGrid)));
  }

  // A simulation profile of the design, of the server's kind (0 transient,
  // 1 DC sweep, 2 AC), beside its definitions file in the test's folder.
  void AddProfile(const std::string& name, const std::string& profileName, short kind) {
    auto lock = m_fake.Lock();
    auto profile = std::make_unique<CProfileData>();
    profile->setName(name.c_str());
    profile->setProfileName(profileName.c_str());
    profile->setPath(PathOf(profileName).c_str());
    profile->setKind(kind);
    m_fake.Data().simulationProfiles.Add(std::move(profile));
  }

  CCorvantDoc* document = nullptr;
  CQXGridView* grid = nullptr;
};

}  // namespace corvant::measure::testing
