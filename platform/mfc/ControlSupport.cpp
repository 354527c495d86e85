/*
 * Helpers the control implementations share. They convert UTF-8 text to and from Qt strings, read
 * window and list-item text by message, and copy text into a caller's buffer. They also send
 * WM_COMMAND and WM_NOTIFY to a control's parent, walk WS_GROUP groups among siblings, and keep
 * values and a quiet flag as dynamic properties on a control's widget. Each text reader first asks
 * for a length, then sizes its buffer one larger for the terminating zero. QuietScope sets the
 * flag for its lifetime and puts back the value it found, so nested scopes unwind in order.
 */
#include "platform/mfc/ControlSupport.h"

#include <cstring>

#include "platform/mfc/Font.h"
#include "platform/mfc/FontMapping.h"
#include "platform/win32/TextBuffer.h"
#include "platform/win32/Window.h"

namespace corvant::mfc {

namespace {
// The dynamic property that QuietScope sets and IsQuiet reads; both must use the same name.
constexpr const char* kQuiet = "corvantQuiet";
}  // namespace

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

std::string WindowTextOf(HWND window) {
  // The buffer is one longer than the reported length so WM_GETTEXT has room for the zero. The
  // string is then cut to the count actually copied, and a negative result gives an empty string.
  // For example, a length of 5 gives a 6-byte buffer, and a copy of 5 leaves a 5-character string.
  const auto length = static_cast<std::size_t>(::SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
  std::string text(length + 1, '\0');
  const LRESULT copied = ::SendMessage(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
  return text;
}

LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer) {
  return static_cast<LRESULT>(platform::CopyTruncated(text, reinterpret_cast<char*>(buffer), size));
}

LRESULT CopyWholeText(const std::string& text, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  // Nothing here checks the size, so the caller must have sized the buffer from the length
  // message. A null buffer returns -1.
  if (!out) return -1;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

std::string ReadItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = ::SendMessage(control, lengthMessage, static_cast<WPARAM>(index), 0);
  // A negative length, as for an index with no item, yields an empty string without sending the
  // text message.
  if (length < 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  ::SendMessage(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  // Drops the trailing zero by cutting to the length reported first, not to what the text message
  // returned.
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void NotifyParent(HWND control, int code) {
  HWND parent = ::GetParent(control);
  if (!parent) return;
  // The id is cut to 16 bits because WM_COMMAND carries it in the low word, with the code in the
  // high word.
  const auto id = static_cast<WORD>(::GetDlgCtrlID(control));
  ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR& header) {
  HWND parent = ::GetParent(control);
  if (!parent) return 0;
  // Fills the sender fields of the caller's header before sending. Without a parent the header is
  // left untouched and 0 is returned.
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(control));
  return ::SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The old flag is read before this scope sets it, so an inner scope ending leaves the outer
// scope's flag on.
QuietScope::QuietScope(QWidget* widget) : widget_(widget), previous_(IsQuiet(widget)) {
  if (widget_) widget_->setProperty(kQuiet, true);
}

QuietScope::~QuietScope() {
  if (widget_) widget_->setProperty(kQuiet, previous_);
}

bool QuietScope::IsQuiet(const QWidget* widget) { return widget && widget->property(kQuiet).toBool(); }

namespace {
bool StartsGroup(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_GROUP) != 0; }
}  // namespace

std::vector<HWND> ControlGroupFrom(HWND first) {
  std::vector<HWND> group;
  // The starting control is always taken, even when it has WS_GROUP. Collection stops at the next
  // sibling with WS_GROUP or at the end of the sibling list.
  for (HWND at = first; at && (at == first || !StartsGroup(at)); at = ::GetWindow(at, GW_HWNDNEXT)) {
    group.push_back(at);
  }
  return group;
}

std::vector<HWND> ControlGroupOf(HWND control) {
  HWND first = control;
  // Walks back until a control with WS_GROUP is found. If none has the style, the group starts at
  // the first sibling.
  while (first && !StartsGroup(first)) {
    HWND previous = ::GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  return ControlGroupFrom(first);
}

bool IsRadioButton(HWND control) { return (::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

void ApplyFont(QWidget* widget, WPARAM fontHandle) {
  const CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(fontHandle));
  // Nothing changes when there is no widget or no font object for the handle.
  if (widget && font) widget->setFont(FontFromLogFont(font->LogFont()));
}

QVariant WidgetValue(const QWidget* widget, const char* name, const QVariant& fallback) {
  if (!widget) return fallback;
  const QVariant value = widget->property(name);
  // A property never set is invalid, so an unset value and a null widget both give the fallback.
  return value.isValid() ? value : fallback;
}

void SetWidgetValue(QWidget* widget, const char* name, const QVariant& value) {
  if (widget) widget->setProperty(name, value);
}

}  // namespace corvant::mfc
