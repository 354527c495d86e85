/*
 * Carries out the progress bar messages on a QProgressBar. The member functions only send PBM_
 * messages. DefWindowProc answers them on the widget that CreateWidget made, and falls back to the
 * base class when there is no bar. The step is stored as a named value on the widget, not as a
 * member, and reads as 10 until it is set. Every position reported back is at least the minimum,
 * because Qt keeps a reset bar at one below its minimum.
 */
#include "platform/mfc/ProgressCtrl.h"

#include <QProgressBar>
#include <algorithm>

#include "platform/mfc/ControlSupport.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

// Name of the widget value that holds the step. kDefaultStep is what PBM_SETSTEP and PBM_STEPIT
// read before any step was stored.
constexpr const char* kStep = "corvantProgressStep";
constexpr int kDefaultStep = 10;

// The max() keeps std::clamp's precondition (low not above high) even if the maximum is below the
// minimum. For example, a range of 50..20 clamps everything to 50.
int Clamped(const QProgressBar* bar, int position) {
  return std::clamp(position, bar->minimum(), std::max(bar->minimum(), bar->maximum()));
}

// Sets the position and returns the previous one.
int MoveTo(QProgressBar* bar, int position) {
  // A value below the minimum, which is Qt's reset state, is reported as the minimum.
  const int previous = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
  bar->setValue(Clamped(bar, position));
  return previous;
}

LRESULT SetBarRange(QProgressBar* bar, int lower, int upper) {
  // The old range is packed as two 16-bit halves, as PBM_SETRANGE returns it, so each bound keeps
  // only its low 16 bits.
  const LRESULT previous = MAKELONG(static_cast<WORD>(bar->minimum()), static_cast<WORD>(bar->maximum()));
  // The position stays, moved into the new range where it falls outside.
  const int position = std::max(bar->value(), bar->minimum());
  // An upper bound below the lower one becomes the lower one, so 10..5 gives 10..10. The position
  // was read before this call because Qt resets a bar whose value falls outside its new range.
  bar->setRange(lower, std::max(lower, upper));
  bar->setValue(Clamped(bar, position));
  return previous;
}

}  // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_progress32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CProgressCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  auto* bar = new QProgressBar(parentWidget);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setOrientation((static_cast<DWORD>(cs.style) & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
  return bar;
}

LRESULT CProgressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bar = qobject_cast<QProgressBar*>(GetWidget());
  if (!bar) return CWnd::DefWindowProc(message, wParam, lParam);
  switch (message) {
    case PBM_SETRANGE:
      // The bounds arrive as signed 16-bit halves of lParam, so 0xFFFF in the low word gives a
      // lower bound of -1.
      return SetBarRange(bar, static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                         static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
    case PBM_SETRANGE32:
      return SetBarRange(bar, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE: {
      // lParam may point to two ints, which receive both bounds. A nonzero wParam returns the
      // lower bound, zero returns the upper.
      auto* range = reinterpret_cast<int*>(lParam);
      if (range) {
        range[0] = bar->minimum();
        range[1] = bar->maximum();
      }
      return wParam ? bar->minimum() : bar->maximum();
    }
    case PBM_SETPOS:
      return MoveTo(bar, static_cast<int>(wParam));
    case PBM_DELTAPOS:
      // The move starts from the reported position and is clamped by MoveTo. For example, at 95 in
      // 0..100 an offset of 10 stops at 100.
      return MoveTo(bar, std::max(bar->value(), bar->minimum()) + static_cast<int>(wParam));
    case PBM_GETPOS:
      return std::max(bar->value(), bar->minimum());
    case PBM_SETSTEP: {
      // Returns the previous step, which is 10 when none was stored.
      const int previous = corvant::mfc::WidgetValue(bar, kStep, kDefaultStep).toInt();
      corvant::mfc::SetWidgetValue(bar, kStep, static_cast<int>(wParam));
      return previous;
    }
    case PBM_STEPIT: {
      const int current = std::max(bar->value(), bar->minimum());
      const int span = bar->maximum() - bar->minimum();
      int next = current + corvant::mfc::WidgetValue(bar, kStep, kDefaultStep).toInt();
      // Past the end it wraps round to the beginning.
      if (next > bar->maximum()) next = span > 0 ? bar->minimum() + (next - bar->minimum()) % span : bar->minimum();
      return MoveTo(bar, next);
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
  // Each bound is cast to WORD first so the sign bits of a negative lower bound do not spill into
  // the upper half of the packed lParam.
  SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  int range[2] = {0, 0};
  // TRUE only selects the lower bound as the return value. Both bounds come back through the
  // array.
  SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(range));
  nLower = range[0];
  nUpper = range[1];
}

int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos), 0)); }

int CProgressCtrl::OffsetPos(int nPos) {
  return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos), 0));
}

int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT, 0, 0)); }

int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS, 0, 0)); }

int CProgressCtrl::SetStep(int nStep) {
  return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep), 0));
}
