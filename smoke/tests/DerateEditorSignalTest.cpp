// A stop signal while the derate editor asks whether to save its changes:
// the question and the editor close without an answer from anyone, nothing
// is saved, and the signal is the program's to handle, at once.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <utility>

#include "app/start/StopSignals.h"
#include "platform/mfc/QtInteraction.h"
#include "platform/testing/Sandbox.h"
#include "smoke/derating/StandardDerateTemplate.h"
#include "smoke/editor/EditDerateFileDlg.h"
#include "smoke/tests/SmokeTestSupport.h"

namespace corvant::smoke::testing {
namespace {

constexpr const char* kMine =
    "(\"FILE_TYPE\" \"Derate File\"\n"
    " (\"Hot\" (\"Category\" \"RES\") (\"PDM\" \".4\")))\n";

class DerateEditorSignalTest : public SmokeWindowTest {
 protected:
  DerateEditorSignalTest() {
    OpenProfile();
    EXPECT_TRUE(WriteStandardDerateTemplate(m_templatePath));
  }
  ~DerateEditorSignalTest() override { std::filesystem::remove(m_templatePath.GetString()); }

  CString m_templatePath;
};

TEST_F(DerateEditorSignalTest, ASignalWhileTheEditorAsksToSaveClosesItWithoutAnAnswerOrASave) {
  const std::string path = WriteFile("mine.drt", kMine);
  corvant::app::StopSignals stops;
  int handled = 0;
  ASSERT_TRUE(stops.Install([&handled](int number) { handled = number; }));
  // The boxes and the editor as a person sees them, on the test's screen.
  corvant::mfc::QtInteraction desktop;
  platform::InteractionService* previous = platform::SetInteractionService(&desktop);
  CEditDerateFileDlg editor(m_pFrame, path.c_str(), m_templatePath, "No Derating", 0);
  bool changed = false;
  bool asked = false;
  QTimer person;
  QObject::connect(&person, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (qobject_cast<QMessageBox*>(modal)) {
      // "Save the changes?" is up, and nobody answers it.
      asked = true;
      person.stop();
      std::raise(SIGTERM);
      return;
    }
    if (changed || !editor.GetSafeHwnd()) return;
    changed = true;
    // A new type, typed in as the user types it.
    CDerateGridWnd& types = editor.TypeGrid();
    editor.AddGridRow(types);
    for (const auto& [column, text] : {std::pair<ROWCOL, const char*>{1, "Mine"}, {2, "RES"}}) {
      types.SetCurrentCell(static_cast<ROWCOL>(types.GetDataRowCount()), column);
      types.StartEditing();
      types.GetCurrentCellControl()->SetCurrentText(text);
      types.TransferCurrentCell(TRUE);
    }
    ::PostMessage(editor.GetSafeHwnd(), WM_COMMAND, CEditDerateFileDlg::kClose, 0);
  });
  person.start(20);
  const INT_PTR result = editor.DoModal();
  person.stop();
  platform::SetInteractionService(previous);
  EXPECT_TRUE(asked);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(editor.GetSavedPaths().empty());
  EXPECT_EQ(corvant::testing::ReadFile(path), kMine);
  EXPECT_EQ(handled + stops.TakeUndelivered(), SIGTERM);
}

}  // namespace
}  // namespace corvant::smoke::testing
