#include <QApplication>

#include "app/RegisterAnalyses.h"
#include "app/RegisterScripting.h"
#include "app/start/CorvantMain.h"
#include "app/start/StartPlatform.h"
#include "platform/com/dbus/BusNames.h"
#include "platform/mfc/Headless.h"
#include "platform/mfc/QtInteraction.h"

int main(int argc, char** argv) {
  corvant::com::bus::KeepTheToolkitFromLaunchingABus();
  corvant::app::ChooseStartPlatform(argc, argv);
  QApplication application(argc, argv);
  corvant::app::EndPlatformChoice();
  // Without a screen nobody could answer a box or a dialog: the program then
  // answers them itself and says what they showed on standard error.
  const bool unattended = corvant::mfc::IsHeadless();
  corvant::mfc::QuietHeadlessNotes();
  corvant::platform::BatchInteraction batch;
  corvant::mfc::QtInteraction desktop;
  corvant::platform::SetInteractionService(unattended ? static_cast<corvant::platform::InteractionService*>(&batch)
                                                      : &desktop);
  RegisterAnalyses();
  RegisterScripting();
  const int code = RunCorvant(argc, argv);
  corvant::platform::SetInteractionService(nullptr);
  return code;
}
