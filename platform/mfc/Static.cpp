/*
 * Backs the static control with a QLabel chosen by the style's type. Text types show the caption
 * aligned and wrapped according to the type. SS_ICON and SS_BITMAP show a picture loaded from a
 * "#<id>" caption, and frame and rectangle types only restyle the label. DefWindowProc translates
 * the static messages onto the label, and the Set/Get helpers only send those messages. Icon and
 * picture handles are kept as properties on the widget under two keys, which is how the image
 * messages return the previous handle.
 */
#include "platform/mfc/Static.h"

#include <QLabel>
#include <QPixmap>
#include <cstdlib>

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/Icon.h"
#include "platform/mfc/TextLayout.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// Property names under which the current icon and bitmap handles are kept on the label, one per
// kind.
constexpr const char* kBitmap = "corvantStaticBitmap";
constexpr const char* kIcon = "corvantStaticIcon";

DWORD StaticTypeOf(DWORD style) { return style & SS_TYPEMASK; }

// Null text shows nothing; otherwise the "&" marks are stripped unless SS_NOPREFIX is set.
QString Shown(LPCSTR text, DWORD style) {
  if (!text) return QString();
  if (style & SS_NOPREFIX) return corvant::mfc::ToQString(text);
  return corvant::mfc::ToQString(corvant::mfc::StripPrefixes(text));
}

// A null image clears the label, so a missing resource or handle leaves it blank rather than still
// showing the old picture.
void ShowImage(QLabel* label, const QImage& image) {
  if (!label) return;
  if (!image.isNull()) {
    label->setPixmap(QPixmap::fromImage(image));
  } else {
    label->clear();
  }
}

// Etched and black frames set the frame style, and the three rectangle types fill the background
// with their colour. Every other type keeps the label's default look.
void StyleFrame(QLabel* label, DWORD type) {
  switch (type) {
    case SS_ETCHEDHORZ:
      label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      break;
    case SS_ETCHEDFRAME:
      label->setFrameStyle(QFrame::Box | QFrame::Sunken);
      break;
    case SS_BLACKFRAME:
      label->setFrameStyle(QFrame::Box | QFrame::Plain);
      break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
      label->setAutoFillBackground(true);
      QPalette palette = label->palette();
      palette.setColor(QPalette::Window, type == SS_BLACKRECT ? Qt::black : type == SS_GRAYRECT ? Qt::gray : Qt::white);
      label->setPalette(palette);
      break;
    }
    default:
      break;
  }
}

// "#<id>" names a resource; anything else names none (0).
UINT ResourceIdOf(LPCSTR text) {
  // Parsed in decimal, and the digits must run to the end of the text: "#12" gives 12, while
  // "#12a" and "#70000" give 0.
  if (!text || text[0] != '#') return 0;
  char* end = nullptr;
  const unsigned long id = std::strtoul(text + 1, &end, 10);
  return end && *end == '\0' && id <= 0xFFFF ? static_cast<UINT>(id) : 0;
}

}  // namespace

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // For icon and bitmap types the caption passed here doubles as the "#<id>" resource name.
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

QWidget* CStatic::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const auto style = static_cast<DWORD>(cs.style);
  const DWORD type = StaticTypeOf(style);
  auto* label = new QLabel(parentWidget);
  // Plain text with no interaction: the caption is never read as rich text and cannot be selected.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  StyleFrame(label, type);
  if (type == SS_ICON || type == SS_BITMAP) {
    // SS_CENTERIMAGE centres the picture in both directions; otherwise it sits at the top left.
    label->setAlignment((style & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    const UINT id = ResourceIdOf(cs.lpszName);
    if (type == SS_ICON && id) {
      HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(id));
      // The loaded icon's handle is stored so that STM_GETIMAGE and the next STM_SETIMAGE return
      // it.
      label->setProperty(kIcon, static_cast<qlonglong>(reinterpret_cast<LPARAM>(icon)));
      ShowImage(label, corvant::mfc::IconImage(icon));
    } else if (type == SS_BITMAP && id) {
      CBitmap bitmap;
      if (bitmap.LoadBitmap(id)) ShowImage(label, bitmap.Image());
    }
    return label;
  }
  const Qt::Alignment horizontal = type == SS_CENTER  ? Qt::AlignHCenter
                                   : type == SS_RIGHT ? Qt::AlignRight
                                                      : Qt::AlignLeft;
  label->setAlignment(horizontal | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
  // Only the types up to SS_RIGHT wrap. SS_LEFTNOWORDWRAP keeps one line, and frame or rectangle
  // types get no wrapping.
  label->setWordWrap(type != SS_LEFTNOWORDWRAP && type <= SS_RIGHT);
  // Frame and rectangle types get no caption text.
  if (type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP) label->setText(Shown(cs.lpszName, style));
  return label;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* widget = GetWidget();
  auto* label = qobject_cast<QLabel*>(widget);
  const DWORD type = StaticTypeOf(GetStyle());
  switch (message) {
    case WM_SETTEXT:
      // Text sent to an icon or picture control is not shown, but it still goes to the base
      // handler.
      if (label && type != SS_ICON && type != SS_BITMAP)
        label->setText(Shown(reinterpret_cast<LPCSTR>(lParam), GetStyle()));
      return CWnd::DefWindowProc(message, wParam, lParam);
    case STM_SETICON:
      // The icon messages are rerouted to the image ones, with the handle moving from wParam to
      // lParam.
      return DefWindowProc(STM_SETIMAGE, IMAGE_ICON, static_cast<LPARAM>(wParam));
    case STM_GETICON:
      return DefWindowProc(STM_GETIMAGE, IMAGE_ICON, 0);
    case STM_SETIMAGE: {
      const char* key = wParam == IMAGE_ICON ? kIcon : kBitmap;
      // The old handle is read before the new one is stored, and it is returned as the message
      // result; it is 0 when none was set.
      const auto previous = static_cast<LRESULT>(corvant::mfc::WidgetValue(widget, key, 0).toLongLong());
      corvant::mfc::SetWidgetValue(widget, key, static_cast<qlonglong>(lParam));
      if (wParam == IMAGE_ICON) {
        ShowImage(label, corvant::mfc::IconImage(reinterpret_cast<HICON>(lParam)));
      } else {
        // A handle that maps to no CBitmap clears the picture.
        const CBitmap* bitmap = CBitmap::FromHandle(reinterpret_cast<HBITMAP>(lParam));
        ShowImage(label, bitmap ? bitmap->Image() : QImage());
      }
      return previous;
    }
    case STM_GETIMAGE:
      return static_cast<LRESULT>(
          corvant::mfc::WidgetValue(widget, wParam == IMAGE_ICON ? kIcon : kBitmap, 0).toLongLong());
    case WM_GETDLGCODE:
      // Tells a dialog that this is a static control, which takes no keyboard input.
      return DLGC_STATIC;
    case WM_SETFONT:
      // The font is applied to the label, and the message still reaches the base handler.
      corvant::mfc::ApplyFont(widget, wParam);
      return CWnd::DefWindowProc(message, wParam, lParam);
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

// Each wrapper sends its message, so the control's message handling sees these calls too.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }

HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0));
}

HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON, 0, 0)); }
