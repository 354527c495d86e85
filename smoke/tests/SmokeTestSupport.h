#pragma once
// The Smoke window over the fake server for the tests: the program's main
// window and profile template (AppTestSupport.h) with the Smoke window
// registered, a profile with a transient simulation profile, smoke results
// put into the fake server, and the grid's cells read back by column.

#include <memory>
#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/tests/AppTestSupport.h"
#include "platform/mfc/ModalRun.h"
#include "server/datamodel/ProfileData.h"
#include "server/datamodel/SmokeData.h"
#include "smoke/RegisterSmoke.h"
#include "smoke/frame/SmokeFrame.h"
#include "smoke/view/SmokeView.h"

namespace corvant::smoke::testing {

// One smoke result as the server gives it.
struct ResultSpec {
  ResultSpec(std::string refDes, std::string keyword, unsigned mask = 7, double rated = 1, double percent = 50,
             std::string status = "", std::string description = "a rating")
      : refDes(std::move(refDes)),
        keyword(std::move(keyword)),
        mask(mask),
        rated(rated),
        percent(percent),
        status(std::move(status)),
        description(std::move(description)) {}

  std::string refDes;
  std::string keyword;
  unsigned mask;   // 1 peak, 2 average, 4 RMS
  double rated;
  double percent;  // of every value type
  std::string status;
  std::string description;
};

class SmokeWindowTest : public corvant::app::testing::AppTest {
 protected:
  SmokeWindowTest() {
    RegisterSmoke();
    AddSimulationProfile("ac.sim", CProfileData::kAc);
    AddSimulationProfile("tran.sim", CProfileData::kTransient);
  }

  // Opens the profile (a file of the test's folder) and shows the Smoke window.
  CCorvantDoc* OpenProfile(const std::string& name = "d.qxp") {
    m_pDocument = Open(WriteFile(name, "saved"));
    if (m_pDocument) m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
    Pump();
    ClearOutput();
    return m_pDocument;
  }
  void SetResults(const std::vector<ResultSpec>& specs) {
    auto lock = m_fake.Lock();
    m_fake.Data().profile.smoke.results = corvant::server::ObjectList<CSmokeResultsData>();
    for (const ResultSpec& spec : specs) {
      auto record = std::make_unique<CSmokeResultsData>();
      record->setRefDes(spec.refDes.c_str());
      record->setKeyword(spec.keyword.c_str());
      record->setDescription(spec.description.c_str());
      record->setErrorString(spec.status.c_str());
      record->setMaxOpMask(spec.mask);
      record->setMaxOpValue(spec.rated);
      const double deratedMax = spec.rated * 0.8;
      const double value = deratedMax * spec.percent / 100;
      record->setPeak(deratedMax, value, spec.percent);
      record->setAverage(deratedMax, value, spec.percent);
      record->setRMS(deratedMax, value, spec.percent);
      m_fake.Data().profile.smoke.results.Add(std::move(record));
    }
  }
  // A smoke run as the Start command makes it.
  bool RunSmoke() {
    Manager()->SetCurrentType(AnalysisSmoke);
    const bool started = Manager()->StartRun();
    Pump();
    return started;
  }
  CSmokeView* View() const { return CSmokeFrame::FindSmokeView(); }
  CSmokeFrame* Frame() const {
    CSmokeView* view = View();
    return view ? dynamic_cast<CSmokeFrame*>(view->GetParentFrame()) : nullptr;
  }
  std::string Cell(ROWCOL row, CSmokeView::ColumnId id) const {
    return View()->GetCellDisplayText(row, View()->GridColumn(id)).str();
  }
  // Column id's texts of the data rows, top down.
  std::vector<std::string> Column(CSmokeView::ColumnId id) const {
    std::vector<std::string> texts;
    for (int row = 1; row <= View()->GetDataRowCount(); ++row) texts.push_back(Cell(static_cast<ROWCOL>(row), id));
    return texts;
  }
  const CGXStyle& Style(ROWCOL row, CSmokeView::ColumnId id) const {
    return View()->LookupStyleRowCol(row, View()->GridColumn(id));
  }
  // The framework window a modal run shows.
  template <class Window>
  static Window& Modal(platform::ModalDialog& dialog) {
    return dynamic_cast<Window&>(*corvant::mfc::ModalWindow(dialog));
  }
  // Sends a command as its menu item does, through the main window.
  void Command(UINT id) {
    m_pFrame->SendMessage(WM_COMMAND, id, 0);
    Pump();
  }

  CCorvantDoc* m_pDocument = nullptr;
};

}  // namespace corvant::smoke::testing
