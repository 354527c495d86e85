#pragma once
// The Tcl shell library's entry: it makes the program's one shell window
// and finds it again.
//
//   CZkTclShellWindow* shell = CZkTclShellInterface::createTCLShellWindow(this, "TevraQX>");
//   shell->DockBeside(m_pOutputWnd);               // at the bottom, beside the output window
//   ShowControlBar(CZkTclShellInterface::getTclWindow(), TRUE, FALSE);

class CFrameWnd;
class CZkTclShellWindow;

class CZkTclShellInterface {
 public:
  // Makes the shell window with the prompt in the frame's bottom docking
  // area, with the first bar id from 100 that the frame does not use. The
  // window object goes with its window. Null when it could not be made, or
  // when a shell window exists already.
  static CZkTclShellWindow* createTCLShellWindow(CFrameWnd* pFrame, const char* lpszPrompt);
  // The shell window while it exists, else null.
  static CZkTclShellWindow* getTclWindow();
};
