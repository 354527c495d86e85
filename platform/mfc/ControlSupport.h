#pragma once
// What the standard controls share: text moved between the framework's UTF-8
// strings and Qt, the callers' text buffers of the text messages, the
// notifications a control sends its parent, and values kept on the control's
// widget. Whatever a control must remember beyond what its widget holds is
// kept on the widget, so that it stays with the window when another object
// takes the window over (DDX_Control).

#include <QString>
#include <QVariant>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Message.h"

namespace corvant::mfc {

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

// A window's whole text, through WM_GETTEXTLENGTH and WM_GETTEXT.
std::string WindowTextOf(HWND window);

// WM_GETTEXT: at most size - 1 characters and a terminating zero into the
// caller's buffer; returns the count copied.
LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer);
// CB_GETLBTEXT and LB_GETTEXT: the whole text and a zero; the caller sized
// the buffer from the text's length. Returns the length.
LRESULT CopyWholeText(const std::string& text, LPARAM buffer);

// An item's text through a control's length and text messages (CB_GETLBTEXTLEN
// and CB_GETLBTEXT, LB_GETTEXTLEN and LB_GETTEXT); empty for a bad index.
std::string ReadItemText(HWND control, UINT lengthMessage, UINT textMessage, int index);

// WM_COMMAND to the control's parent with the control's id and the code.
void NotifyParent(HWND control, int code);
// WM_NOTIFY to the control's parent with a header naming the control.
LRESULT NotifyParent(HWND control, NMHDR& header);

// Notifications of the widget's own signals are held back while the
// framework changes the widget, as the system sends no selection
// notifications for changes made through messages.
class QuietScope {
 public:
  explicit QuietScope(QWidget* widget);
  ~QuietScope();
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;
  static bool IsQuiet(const QWidget* widget);

 private:
  QWidget* widget_;
  bool previous_;
};

// A group of dialog controls: a control with WS_GROUP and the siblings after
// it up to the next one with WS_GROUP. ControlGroupFrom starts the group at
// the given control, ControlGroupOf finds the group a control is in.
std::vector<HWND> ControlGroupFrom(HWND first);
std::vector<HWND> ControlGroupOf(HWND control);
// Whether the control is a radio button (it says so to WM_GETDLGCODE).
bool IsRadioButton(HWND control);

// WM_SETFONT for a control: the widget takes the font the handle names.
void ApplyFont(QWidget* widget, WPARAM fontHandle);

// Values kept on a control's widget under a name.
QVariant WidgetValue(const QWidget* widget, const char* name, const QVariant& fallback = QVariant());
void SetWidgetValue(QWidget* widget, const char* name, const QVariant& value);

}  // namespace corvant::mfc
