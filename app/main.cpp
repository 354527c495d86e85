#include "app/CorvantMain.h"
#include "platform/mfc/QtInteraction.h"

int main(int argc, char** argv) {
  // The desktop program shows its message boxes and menus for real.
  corvant::mfc::QtInteraction interaction;
  corvant::platform::SetInteractionService(&interaction);
  const int code = RunCorvant(argc, argv);
  corvant::platform::SetInteractionService(nullptr);
  return code;
}
