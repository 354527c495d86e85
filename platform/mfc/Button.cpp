/*
 * Button control mapped onto Qt buttons by the BS_ type bits. CreateWidget builds the widget and
 * wires its signals, and DefWindowProc answers the button messages against that widget. The
 * pressed signal records the check state before a click; clicked then lets AfterClick keep or undo
 * Qt's own toggling by type and tells the parent with BN_CLICKED. The image handle and its type
 * from BM_SETIMAGE are stored as widget values, so BM_GETIMAGE can return them.
 */
#include "platform/mfc/Button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/Icon.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

using corvant::mfc::ToQString;

namespace {

// Names of the widget values that hold the last image handle and its IMAGE_ type.
constexpr const char* kImage = "corvantButtonImage";
constexpr const char* kImageType = "corvantButtonImageType";

DWORD TypeOf(DWORD style) { return style & BS_TYPEMASK; }

bool IsCheckBox(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Check boxes report three states; radio and push buttons report only checked or unchecked.
int CheckOf(const QAbstractButton* button) {
  if (const auto* box = qobject_cast<const QCheckBox*>(button)) {
    switch (box->checkState()) {
      case Qt::Checked:
        return BST_CHECKED;
      case Qt::PartiallyChecked:
        return BST_INDETERMINATE;
      default:
        return BST_UNCHECKED;
    }
  }
  return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheckOf(QAbstractButton* button, int check) {
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    box->setCheckState(check == BST_CHECKED         ? Qt::Checked
                       : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    return;
  }
  button->setChecked(check == BST_CHECKED);
}

// What a click does beyond telling the parent: automatic buttons update
// their state, the others go back to the state the program gave them.
void AfterClick(HWND hwnd, QAbstractButton* button, DWORD type, int before) {
  if (type == BS_AUTORADIOBUTTON) {
    // Other radio buttons in the control group are cleared through BM_SETCHECK, so each is updated
    // by its own window procedure.
    for (HWND other : corvant::mfc::ControlGroupOf(hwnd)) {
      if (other != hwnd && corvant::mfc::IsRadioButton(other)) ::SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SetCheckOf(button, BST_CHECKED);
  } else if (type == BS_CHECKBOX || type == BS_3STATE || type == BS_RADIOBUTTON) {
    // Non-automatic check boxes and radio buttons undo Qt's toggle by restoring the state recorded
    // at press; the parent must set any change itself.
    SetCheckOf(button, before);
  }
}

QAbstractButton* MakeButton(DWORD type, QWidget* parent) {
  if (IsCheckBox(type)) {
    auto* box = new QCheckBox(parent);
    box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    return box;
  }
  if (IsRadio(type)) {
    auto* radio = new QRadioButton(parent);
    // Groups follow the dialog's WS_GROUP marks, not the parent widget.
    radio->setAutoExclusive(false);
    return radio;
  }
  auto* push = new QPushButton(parent);
  // Qt's auto-default is turned off, so only a BS_DEFPUSHBUTTON is the default button.
  push->setAutoDefault(false);
  push->setDefault(type == BS_DEFPUSHBUTTON);
  return push;
}

}  // namespace

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

QWidget* CButton::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  const DWORD type = TypeOf(static_cast<DWORD>(cs.style));
  const QString text = cs.lpszName ? ToQString(cs.lpszName) : QString();
  if (type == BS_GROUPBOX) return new QGroupBox(text, parentWidget);
  QAbstractButton* button = MakeButton(type, parentWidget);
  button->setText(text);
  // The lambdas capture the handle by value, not this, and send through it.
  const HWND hwnd = m_hWnd;
  // One shared int, owned by both lambdas, carries the state from the pressed signal to the
  // clicked signal.
  auto before = std::make_shared<int>(BST_UNCHECKED);
  QObject::connect(button, &QAbstractButton::pressed, button, [button, before] { *before = CheckOf(button); });
  QObject::connect(button, &QAbstractButton::clicked, button, [hwnd, button, type, before] {
    AfterClick(hwnd, button, type, *before);
    corvant::mfc::NotifyParent(hwnd, BN_CLICKED);
  });
  return button;
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* widget = GetWidget();
  auto* button = qobject_cast<QAbstractButton*>(widget);
  const DWORD type = TypeOf(GetStyle());
  switch (message) {
    case WM_SETTEXT:
      if (button) {
        button->setText(lParam ? ToQString(reinterpret_cast<LPCSTR>(lParam)) : QString());
      } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(lParam ? ToQString(reinterpret_cast<LPCSTR>(lParam)) : QString());
      }
      return CWnd::DefWindowProc(message, wParam, lParam);
    case BM_GETCHECK:
      // Push buttons and group boxes always report unchecked.
      return button && (IsCheckBox(type) || IsRadio(type)) ? CheckOf(button) : BST_UNCHECKED;
    case BM_SETCHECK:
      if (button && (IsCheckBox(type) || IsRadio(type))) SetCheckOf(button, static_cast<int>(wParam));
      return 0;
    case BM_CLICK:
      if (button && button->isEnabled()) button->click();
      return 0;
    case BM_SETIMAGE: {
      // The handle set before is returned, or 0 when none was set.
      const auto previous = static_cast<LRESULT>(corvant::mfc::WidgetValue(widget, kImage, 0).toLongLong());
      corvant::mfc::SetWidgetValue(widget, kImage, static_cast<qlonglong>(lParam));
      corvant::mfc::SetWidgetValue(widget, kImageType, static_cast<qlonglong>(wParam));
      if (button) {
        QImage image;
        if (wParam == IMAGE_ICON) {
          image = corvant::mfc::IconImage(reinterpret_cast<HICON>(lParam));
        } else if (const CBitmap* bitmap = CBitmap::FromHandle(reinterpret_cast<HBITMAP>(lParam))) {
          image = bitmap->Image();
        }
        button->setIcon(corvant::mfc::IconFromImage(&image));
        if (!image.isNull()) button->setIconSize(image.size());
      }
      return previous;
    }
    case BM_GETIMAGE:
      // An image is returned only for the type it was set with: after SetIcon, GetBitmap gives 0.
      // The default of -1 matches no type before any image is set.
      if (corvant::mfc::WidgetValue(widget, kImageType, -1).toLongLong() != static_cast<qlonglong>(wParam)) return 0;
      return static_cast<LRESULT>(corvant::mfc::WidgetValue(widget, kImage, 0).toLongLong());
    case WM_GETDLGCODE:
      // The dialog manager uses these codes for radio groups and the default push button.
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return type == BS_GROUPBOX ? DLGC_STATIC : DLGC_BUTTON;
    case WM_SETFONT:
      // The font is applied to the Qt widget before the base handling runs.
      corvant::mfc::ApplyFont(widget, wParam);
      return CWnd::DefWindowProc(message, wParam, lParam);
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

// The accessors go through SendMessage, so they follow whatever DefWindowProc or a handler
// answers.
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK, 0, 0)); }

void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0); }

HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0)); }

HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON, 0)); }
