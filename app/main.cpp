#include "app/CorvantMain.h"

int main(int argc, char** argv) { return RunCorvant(argc, argv); }
