#pragma once
// The message router: every part of the program hands it a text and a level,
// and the level alone decides where the text goes: the main frame's status
// bar, the debug file in the Windows folder, the output pane as a line of one
// of five kinds, or a message box whose style is the level.
//
// Formats are printf-style, checked against the arguments passed (see
// CheckedFormat.h), so a format from the string table or a message catalog
// cannot read what was not passed. A formatted text is routed as it is and
// never used as a format again.
//
// Texts for the status bar and the output pane reach them only from the
// thread of the application's main frame while that frame exists; anywhere
// else they are dropped, while message boxes and the debug file still work.
// Calls from several threads are safe.

#include <mutex>
#include <string>
#include <vector>

#include "foundation/types/CheckedFormat.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

// The level of a text. Compared by exact value, not as a set of bits.
enum OutputLevel : int {
  OutputStatusPane = 0x100,
  OutputDebugFile = 0x200,
  OutputInfo = 0x400,
  OutputNote = 0x800,
  OutputWarning = 0x1000,
  OutputError = 0x2000,
  OutputSevere = 0x4000,
  OutputProgress = 0x8000,
};

class CZWStdOut : public CObject {
  DECLARE_DYNAMIC(CZWStdOut)

 public:
  CZWStdOut() = default;
  ~CZWStdOut() override = default;

  // Each returns the button that closed a message box (0 when the box could
  // not be shown), or 1 for every other destination.
  template <corvant::core::FormatArgument... Args>
  int Print(int nLevel, const char* lpszFormat, const Args&... args) {
    return Route(nLevel, corvant::core::FormatChecked(lpszFormat ? lpszFormat : "", args...));
  }
  // The format is string nFormatId; a missing string is an empty format.
  template <corvant::core::FormatArgument... Args>
  int PrintResource(int nLevel, UINT nFormatId, const Args&... args) {
    return Route(nLevel, ResourceText(nFormatId, args...));
  }
  // The format is the full text of catalog message nNumber of the prefix,
  // header included; a message that cannot be fetched is an empty format.
  template <corvant::core::FormatArgument... Args>
  int PrintCatalogMessage(int nLevel, const char* lpszPrefix, unsigned long nNumber, const Args&... args) {
    return Route(nLevel, CatalogText(lpszPrefix, nNumber, args...));
  }
  // The texts those two print.
  template <corvant::core::FormatArgument... Args>
  static std::string ResourceText(UINT nFormatId, const Args&... args) {
    return corvant::core::FormatChecked(LoadFormat(nFormatId), args...);
  }
  template <corvant::core::FormatArgument... Args>
  static std::string CatalogText(const char* lpszPrefix, unsigned long nNumber, const Args&... args) {
    return corvant::core::FormatChecked(LoadCatalogFormat(lpszPrefix, nNumber), args...);
  }

  // The last text routed, after formatting.
  CString GetLastMessage() const;

 protected:
  // Sends a finished text to the level's destination.
  int Route(int nLevel, const std::string& text);

  CString m_strLastMessage;
  // Caption of the message boxes: string 128, read on the first call and kept.
  CString m_strCaption;

 private:
  static std::string LoadFormat(UINT nFormatId);
  static std::string LoadCatalogFormat(const char* lpszPrefix, unsigned long nNumber);
  // Stores the text and returns the caption, loading it on the first call.
  CString Remember(const std::string& text);
  void ShowInStatusBar(const std::string& text) const;
  void AddToOutput(int nLevel, const std::string& text) const;
  void AppendToDebugFile(const std::string& text);

  // The Monte Carlo thread reports while the user-interface thread does: the
  // members and the debug file are kept consistent under this lock, which is
  // never held while a message box is up.
  mutable std::mutex m_mutex;
};

// The one router, made by the application object's constructor and deleted
// (and set to null) by its destructor.
extern CZWStdOut* g_pStdOut;

// What a task said of its trouble: while a capture stands, every warning,
// error and severe text that this thread routes to the output pane is kept
// for it (and for the captures around it) as well, each text once, so that
// the report that the task failed can say why as the task said it.
class CZWOutputCapture {
 public:
  CZWOutputCapture();
  ~CZWOutputCapture();
  CZWOutputCapture(const CZWOutputCapture&) = delete;
  CZWOutputCapture& operator=(const CZWOutputCapture&) = delete;

  // In the order they were routed.
  const std::vector<std::string>& Texts() const { return m_texts; }
  // The router hands each text it routes at the level here.
  static void Keep(int nLevel, const std::string& text);

 private:
  CZWOutputCapture* m_pOuter;
  std::vector<std::string> m_texts;
};
