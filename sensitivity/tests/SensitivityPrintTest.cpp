// Printing the sensitivity window from the File menu: both panes, the
// parameters with the line that names the measurement whose results they
// show.

#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <regex>

#include "app/print/PrintRun.h"
#include "app/print/PrintSections.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/ModalDialog.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

// Fixture for printing the sensitivity window; each test starts with that window already open,
// because SetUp asserts that OpenWindow returned a frame.
class SensitivityPrintTest : public SensitivityTest {
 protected:
  void SetUp() override { ASSERT_NE(OpenWindow(), nullptr); }
  // Runs the command; its print dialog (or preview) writes a PDF file.
  int PrintedPages(UINT command) {
    // Any PDF left by an earlier call is removed first, so a command that writes nothing returns
    // -1 instead of counting an old file's pages.
    const std::string pdf = PathOf("sensitivity.pdf");
    std::filesystem::remove(pdf);
    // Print is answered with OK, while preview is answered with Cancel after its callback calls
    // Render itself, so both commands print to the same PDF file.
    m_interaction.QueueDialogAnswer(command == ID_FILE_PRINT ? IDOK : IDCANCEL,
                                    [&](corvant::platform::ModalDialog& dialog) {
                                      auto& run = dynamic_cast<corvant::app::PrintRun&>(dialog);
                                      run.Printer().setOutputFormat(QPrinter::PdfFormat);
                                      run.Printer().setOutputFileName(QString::fromStdString(pdf));
                                      if (command == ID_FILE_PRINT_PREVIEW) run.Render();
                                    });
    Command(command);
    if (!std::filesystem::exists(pdf)) return -1;
    const std::string text = corvant::testing::ReadFile(pdf);
    // Counts page objects: "/Type /Page" followed by a character other than 's', so a "/Type
    // /Pages" tree node is not counted.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator()));
  }
};

TEST_F(SensitivityPrintTest, PrintAndPreviewPrintTheParametersThenTheSpecifications) {
  // Each pane is printed as a section: parameters first with kind 1, then specifications with kind
  // 4.
  const std::vector<corvant::app::QXPrintSection> sections = corvant::app::BuildPrintSections(m_pDocument);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].view, &Parameters());
  EXPECT_EQ(sections[0].kind, 1);
  EXPECT_EQ(sections[1].view, &Specifications());
  EXPECT_EQ(sections[1].kind, 4);
  const int printed = PrintedPages(ID_FILE_PRINT);
  EXPECT_GE(printed, 2) << "a page at least for each pane";
  // Preview must give the same page count as Print, since both render into the PDF.
  EXPECT_EQ(PrintedPages(ID_FILE_PRINT_PREVIEW), printed);
}

TEST_F(SensitivityPrintTest, TheParametersHeaderNamesTheOneSelectedSpecification) {
  CQXPrintInfo& layout = m_pDocument->GetPrintInfo();
  CStringArray title;
  title.Add("Sensitivity");
  const CStringArray none;
  CRecordingDC dc;
  CPrintInfo info;
  // Runs once with one specification selected and once with two, the case where no measurement
  // line is expected.
  for (const std::vector<ROWCOL>& selected : {std::vector<ROWCOL>{1}, std::vector<ROWCOL>{1, 2}}) {
    SelectSpecifications(selected);
    // The header is reset to the title alone in each pass, so a line added in the first pass
    // cannot carry into the second.
    layout.SetHeader(title, none, none);
    // The parameters pane adds the measurement line to the left header only when exactly one
    // specification is selected.
    Parameters().OnPrintHeaderAndFooter(&dc, &info);
    CStringArray left, centre, right;
    layout.GetHeader(left, centre, right);
    if (selected.size() == 1) {
      ASSERT_EQ(left.GetSize(), 2);
      EXPECT_EQ(left[1], "Sensitivity results for response.sim HighCutoff(V(out),3)");
    } else {
      EXPECT_EQ(left.GetSize(), 1) << "two specifications selected: no line";
    }
  }
}

}  // namespace
}  // namespace corvant::sensitivity::testing
