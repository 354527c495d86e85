#pragma once
// The program's analyses hook themselves into the application here: each
// analysis folder registers its window, its settings page and its print
// sections with the application's registries. The program calls this once
// from main, before start-up; the application library itself never names an
// analysis folder, so the layers below the analyses stay free of them.
void RegisterAnalyses();
