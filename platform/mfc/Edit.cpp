/*
 * Builds either a single-line QLineEdit or a MultiLineEditor in CreateWidget, depending on
 * ES_MULTILINE, and answers edit messages in DefWindowProc through EditWidget, a wrapper that
 * sends each operation to whichever of the two widgets it holds. The public CEdit methods pack
 * their arguments into edit messages sent with SendMessage, and DefWindowProc answers them. The
 * text limit and the margins are stored as named values on the widget. A new EditWidget is made
 * for each message, so these values outlive any one wrapper. Both kinds of widget report EN_CHANGE
 * from textChanged unless a QuietScope is open over the widget.
 */
#include "platform/mfc/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/WindowBridge.h"

// Registers CEdit's runtime class with CWnd as its base, for IsKindOf and DYNAMIC_DOWNCAST.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

using corvant::mfc::FromQString;
using corvant::mfc::ToQString;

namespace {

// The stored limit when none has been set or it was lifted with 0. Limit returns it when nothing
// is stored, and EM_LIMITTEXT cuts larger requests down to it.
constexpr int kNoLimit = 0x7FFFFFFE;
// Keys of the per-widget values holding the text limit and the two margins; Limit and Margins read
// them with defaults when unset.
constexpr const char* kLimit = "corvantEditLimit";
constexpr const char* kLeftMargin = "corvantEditLeftMargin";
constexpr const char* kRightMargin = "corvantEditRightMargin";

// A multi-line editor whose margins can be set from outside.
class MultiLineEditor : public QPlainTextEdit {
 public:
  explicit MultiLineEditor(QWidget* parent) : QPlainTextEdit(parent) {}
  // setViewportMargins is protected in QAbstractScrollArea, so this subclass exposes it;
  // EditWidget::SetMargins reaches it only when the multi-line widget is a MultiLineEditor.
  void SetMargins(int left, int right) { setViewportMargins(left, 0, right, 0); }
};

// The two widgets an edit control can be, seen through one set of operations.
class EditWidget {
 public:
  // At most one of line_ and multi_ is non-null, since the two Qt classes are unrelated. For any
  // other widget both are null, which operator bool reports. The other methods must not be called
  // then, because they dereference multi_ whenever line_ is null.
  explicit EditWidget(QWidget* widget)
      : line_(qobject_cast<QLineEdit*>(widget)), multi_(qobject_cast<QPlainTextEdit*>(widget)), widget_(widget) {}

  explicit operator bool() const { return line_ || multi_; }

  QString Text() const { return line_ ? line_->text() : multi_->toPlainText(); }

  void SetText(const QString& text) {
    if (line_) {
      line_->setText(text);
    } else {
      multi_->setPlainText(text);
    }
  }

  // Returns (start, end) with start never after end. A line edit with no selection gives the
  // cursor position twice. With a selection, the end comes from the selected text's length, so 3
  // characters selected from position 2 give (2, 5).
  std::pair<int, int> Selection() const {
    if (line_) {
      if (!line_->hasSelectedText()) return {line_->cursorPosition(), line_->cursorPosition()};
      const int start = line_->selectionStart();
      return {start, start + static_cast<int>(line_->selectedText().size())};
    }
    const QTextCursor cursor = multi_->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
  }

  // Follows EM_SETSEL. A negative start collapses to a caret at the current selection end, a
  // negative or too-large end means the end of the text, and start is clamped to the length. With
  // 10 characters, Select(3, -1) selects 3..10, and Select(-1, 0) leaves the caret at the old
  // selection end with nothing selected.
  void Select(int start, int end) {
    const int length = static_cast<int>(Text().size());
    if (start < 0) {
      const int at = Selection().second;
      start = end = at;
    }
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    if (line_) {
      // setSelection takes a length, so the span is turned into start plus count.
      line_->setSelection(start, end - start);
      return;
    }
    QTextCursor cursor = multi_->textCursor();
    // The anchor goes to start and the position to end, so the caret ends at end.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    multi_->setTextCursor(cursor);
  }

  // Both widgets insert at the caret and replace any selected text, so an empty string just
  // deletes the selection.
  void ReplaceSelection(const QString& text) {
    if (line_) {
      line_->insert(text);
    } else {
      multi_->insertPlainText(text);
    }
  }

  void SetReadOnly(bool readOnly) {
    if (line_) {
      line_->setReadOnly(readOnly);
    } else {
      multi_->setReadOnly(readOnly);
    }
  }

  // A multi-line editor counts text blocks, which are paragraphs split by newlines, so wrapped
  // lines count once and empty text gives 1.
  int LineCount() const { return line_ ? 1 : multi_->document()->blockCount(); }

  bool Modified() const { return line_ ? line_->isModified() : multi_->document()->isModified(); }

  void SetModified(bool modified) {
    if (line_) {
      line_->setModified(modified);
    } else {
      multi_->document()->setModified(modified);
    }
  }

  // Does nothing for a line edit.
  void ScrollToCaret() {
    if (multi_) multi_->ensureCursorVisible();
  }

  // EM_SETMARGINS: the low word of widths for EC_LEFTMARGIN, the high word for EC_RIGHTMARGIN.
  void SetMargins(UINT which, DWORD widths) {
    // Each flag updates only its own stored side. For example, EC_LEFTMARGIN with widths
    // 0x00080004 stores left 4 and keeps whatever right margin was set before.
    if (which & EC_LEFTMARGIN) corvant::mfc::SetWidgetValue(widget_, kLeftMargin, LOWORD(widths));
    if (which & EC_RIGHTMARGIN) corvant::mfc::SetWidgetValue(widget_, kRightMargin, HIWORD(widths));
    // Both sides are read back and applied together, because the widget setters take all margins
    // in one call.
    const auto [left, right] = Margins();
    if (line_) {
      line_->setTextMargins(left, 0, right, 0);
    } else if (auto* editor = dynamic_cast<MultiLineEditor*>(multi_)) {
      editor->SetMargins(left, right);
    }
  }

  std::pair<int, int> Margins() const {
    return {corvant::mfc::WidgetValue(widget_, kLeftMargin, 0).toInt(),
            corvant::mfc::WidgetValue(widget_, kRightMargin, 0).toInt()};
  }

  int Limit() const { return corvant::mfc::WidgetValue(widget_, kLimit, kNoLimit).toInt(); }

  // The full value is stored and reported by EM_GETLIMITTEXT, while the line edit gets it capped.
  // A limit of 40000 therefore reads back as 40000, but typing stops at 32767.
  void SetLimit(int limit) {
    corvant::mfc::SetWidgetValue(widget_, kLimit, limit);
    if (line_) line_->setMaxLength(std::min(limit, 32767));
  }

 private:
  // Cast from widget_ in the constructor. widget_ itself is kept for the stored values, which any
  // widget can hold.
  QLineEdit* line_;
  QPlainTextEdit* multi_;
  QWidget* widget_;
};

// ES_RIGHT wins when both it and ES_CENTER are set, and vertical centring is always added.
Qt::Alignment AlignmentOf(DWORD style) {
  if (style & ES_RIGHT) return Qt::AlignRight | Qt::AlignVCenter;
  if (style & ES_CENTER) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CEdit::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const auto style = static_cast<DWORD>(cs.style);
  // The handle is captured by value in the textChanged handlers, which use it to notify the
  // parent.
  const HWND hwnd = m_hWnd;
  QWidget* widget = nullptr;
  // Any style without ES_MULTILINE makes a QLineEdit, and only that branch applies ES_PASSWORD,
  // ES_NUMBER and the alignment styles.
  if (style & ES_MULTILINE) {
    auto* editor = new MultiLineEditor(parentWidget);
    corvant::mfc::WindowBridge::RouteViewportInput(editor);
    // Either horizontal-scroll style turns wrapping off, so long lines scroll instead of wrapping
    // at the widget's width.
    editor->setLineWrapMode((style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                                    : QPlainTextEdit::WidgetWidth);
    // A scroll bar exists only with its window style, and even then appears only when the text
    // overflows.
    editor->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    editor->setReadOnly(style & ES_READONLY);
    // textChanged fires for typing and for programmatic changes alike; the quiet check drops
    // changes made while a QuietScope covers the editor.
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [hwnd, editor] {
      if (!corvant::mfc::QuietScope::IsQuiet(editor)) corvant::mfc::NotifyParent(hwnd, EN_CHANGE);
    });
    widget = editor;
  } else {
    auto* line = new QLineEdit(parentWidget);
    line->setFrame(true);
    line->setAlignment(AlignmentOf(style));
    line->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD) line->setEchoMode(QLineEdit::Password);
    // The validator, owned by the line edit, rejects typed input with any non-digit; empty text
    // stays acceptable because the pattern allows zero digits.
    if (style & ES_NUMBER) line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), line));
    QObject::connect(line, &QLineEdit::textChanged, line, [hwnd, line] {
      if (!corvant::mfc::QuietScope::IsQuiet(line)) corvant::mfc::NotifyParent(hwnd, EN_CHANGE);
    });
    widget = line;
  }
  // Held until return, so setting the initial window text on the next line raises no EN_CHANGE for
  // either kind of widget.
  corvant::mfc::QuietScope quiet(widget);
  EditWidget(widget).SetText(cs.lpszName ? ToQString(cs.lpszName) : QString());
  return widget;
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* widget = GetWidget();
  EditWidget edit(widget);
  // Widgets of neither edit kind are left wholly to the base.
  if (!edit) return CWnd::DefWindowProc(message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT: {
      // A multi-line control keeps quiet about text it is given.
      const bool multiLine = qobject_cast<QPlainTextEdit*>(widget) != nullptr;
      // A null widget gives a scope that quiets nothing, so a single-line control still sends
      // EN_CHANGE for WM_SETTEXT.
      corvant::mfc::QuietScope quiet(multiLine ? widget : nullptr);
      edit.SetText(lParam ? ToQString(reinterpret_cast<LPCSTR>(lParam)) : QString());
      // New text clears the modified flag, so EM_GETMODIFY afterwards reports only later changes.
      edit.SetModified(false);
      return CWnd::DefWindowProc(message, wParam, lParam);
    }
    case WM_GETTEXT:
      // Both answers work on the string produced by FromQString, so the length reported is that of
      // the same text WM_GETTEXT copies.
      return corvant::mfc::CopyTextToBuffer(FromQString(edit.Text()), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(FromQString(edit.Text()).size());
    case EM_SETSEL:
      // wParam goes through LPARAM first so that a start of -1, carried as an unsigned WPARAM,
      // comes back as -1 and reaches Select's caret-only case.
      edit.Select(static_cast<int>(static_cast<LPARAM>(wParam)), static_cast<int>(lParam));
      return 0;
    case EM_GETSEL: {
      const auto [start, end] = edit.Selection();
      // Each position is written only when its pointer is given. The return value packs both into
      // 16-bit halves, so positions above 65535 come back whole only through the pointers.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SCROLLCARET:
      edit.ScrollToCaret();
      return TRUE;
    case EM_SETMARGINS:
      edit.SetMargins(static_cast<UINT>(wParam), static_cast<DWORD>(lParam));
      return 0;
    case EM_GETMARGINS: {
      const auto [left, right] = edit.Margins();
      // Packed like EM_SETMARGINS widths: left in the low word, right in the high word.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(left), static_cast<WORD>(right)));
    }
    case EM_REPLACESEL:
      edit.ReplaceSelection(lParam ? ToQString(reinterpret_cast<LPCSTR>(lParam)) : QString());
      return 0;
    case EM_LIMITTEXT:
      // 0 lifts the limit, and larger values are cut to kNoLimit before narrowing, so a huge
      // WPARAM cannot become a negative int.
      edit.SetLimit(wParam == 0 ? kNoLimit : static_cast<int>(std::min<WPARAM>(wParam, kNoLimit)));
      return 0;
    case EM_GETLIMITTEXT:
      return edit.Limit();
    case EM_SETREADONLY:
      edit.SetReadOnly(wParam != 0);
      // Keeps the ES_READONLY style bit in step with the widget, adding it for a nonzero flag and
      // removing it otherwise, so GetStyle matches.
      ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
      return TRUE;
    case EM_GETLINECOUNT:
      return edit.LineCount();
    case EM_GETMODIFY:
      return edit.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      edit.SetModified(wParam != 0);
      return 0;
    case WM_SETFONT:
      corvant::mfc::ApplyFont(widget, wParam);
      return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_KILLFOCUS:
      // The parent hears EN_KILLFOCUS before the base handles the loss of focus.
      corvant::mfc::NotifyParent(m_hWnd, EN_KILLFOCUS);
      return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_GETDLGCODE: {
      const DWORD style = GetStyle();
      // Only a multi-line control with ES_WANTRETURN asks for all keys, so that Enter reaches it
      // instead of the dialog; other edits still receive characters and arrows.
      const bool wantsReturn = (style & ES_MULTILINE) && (style & ES_WANTRETURN);
      return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | (wantsReturn ? DLGC_WANTALLKEYS : 0);
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  // bNoScroll is not passed on, and the start travels in its unsigned WPARAM form.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // Each half is read as signed 16 bits, so a -1 packed into a word comes back as -1 rather than
  // 65535.
  SetSel(static_cast<SHORT>(LOWORD(dwSelection)), static_cast<SHORT>(HIWORD(dwSelection)), bNoScroll);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL, 0, 0)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0;
  DWORD end = 0;
  // Passing pointers gets both positions in full rather than cut to 16 bits.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

// Negative counts become 0, which lifts the limit.
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(nChars, 0)), 0); }

UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT, 0, 0)); }

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly), 0));
}

int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT, 0, 0)); }

BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY, 0, 0)); }

void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified), 0); }

DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS, 0, 0)); }
