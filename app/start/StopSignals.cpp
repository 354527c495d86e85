#include "app/start/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <utility>

#include "platform/mfc/GuiLoop.h"
#include "platform/win32/WinUser.h"

namespace corvant::app {

namespace {

// What the signal handler may touch: the pipe's writing end and the first
// signal seen, which the reads of an open ask for from the thread they run
// on (Received).
int g_writeEnd = -1;
std::atomic<int> g_received = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

// How often a delivery waits for dialogs to close before it tries again.
constexpr int kRetryMs = 50;

// The object that heeds the signals, and the work under way that a signal
// waits for; both changed on the user-interface thread only.
std::atomic<StopSignals*> g_heeding = nullptr;
std::atomic<int> g_holds = 0;
StopSignals::SaveMet g_saveMet = StopSignals::SaveMet::kNone;
bool g_savedBefore = false;

void OnSignal(int number) {
  const int saved = errno;
  if (g_received != 0) {
    // The program was asked once and has not ended: the signal does what it
    // would have done without this handler.
    std::signal(number, SIG_DFL);
    std::raise(number);
  } else {
    g_received = number;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
  }
  errno = saved;
}

// A menu, a box or a dialog waits for an answer.
bool QuestionOpen() {
  return QApplication::activePopupWidget() || QApplication::activeModalWidget() || corvant::mfc::HasModalLoop();
}

// Whatever waits for an answer is closed as if cancelled: a menu, a box,
// a dialog and every modal loop of the program's own windows. A box that
// offers no way out but its buttons ignores a close, so it is ended.
void CloseOpenQuestions() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->done(QDialog::Rejected);
    else
      modal->close();
  }
  corvant::mfc::EndModalLoops(IDCANCEL);
}

}  // namespace

StopSignals::StopSignals() = default;

StopSignals::~StopSignals() { Uninstall(); }

bool StopSignals::Install(Handler handler) {
  Uninstall();
  if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    m_pipe[0] = m_pipe[1] = -1;
    return false;
  }
  m_handler = std::move(handler);
  m_received = 0;
  g_received = 0;
  g_saveMet = SaveMet::kNone;
  g_savedBefore = false;
  g_writeEnd = m_pipe[1];
  g_heeding = this;
  m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
  QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Read(); });
  m_retry = std::make_unique<QTimer>();
  m_retry->setSingleShot(true);
  m_retry->setInterval(kRetryMs);
  QObject::connect(m_retry.get(), &QTimer::timeout, [this] { Deliver(); });
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted calls elsewhere in the program go on as if nothing happened.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kCount; ++i) {
    ::sigaction(kSignals[i], nullptr, &m_previous[i]);
    // A signal ignored from the start was ignored on purpose by whoever
    // started the program (nohup, a shell's background job): it stays so.
    if (m_previous[i].sa_handler == SIG_IGN) continue;
    m_installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
  return true;
}

void StopSignals::Uninstall() {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (m_installed[i]) ::sigaction(kSignals[i], &m_previous[i], nullptr);
    m_installed[i] = false;
  }
  m_notifier.reset();
  m_retry.reset();
  if (g_heeding == this) g_heeding = nullptr;
  if (m_pipe[1] >= 0 && g_writeEnd == m_pipe[1]) g_writeEnd = -1;
  for (int& end : m_pipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  m_handler = nullptr;
}

bool StopSignals::Heeds(int signalNumber) const {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (kSignals[i] == signalNumber) return m_installed[i];
  }
  return false;
}

std::string StopSignals::Name(int signalNumber) {
  switch (signalNumber) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signalNumber);
  }
}

int StopSignals::TakeUndelivered() {
  if (!m_handler || Drain() == 0) return 0;
  m_handler = nullptr;
  return m_received;
}

StopSignals::Hold::Hold() { ++g_holds; }

bool StopSignals::Holding() { return g_holds > 0; }

bool StopSignals::Received() { return g_received != 0 && g_heeding != nullptr; }

StopSignals::Hold::~Hold() {
  // The signal that waited is handled once the loop has its next turn.
  StopSignals* heeding = g_heeding;
  if (--g_holds == 0 && g_received != 0 && heeding && heeding->m_retry) heeding->m_retry->start();
}

StopSignals::SaveUnderWay::~SaveUnderWay() {
  if (g_received == 0)
    g_savedBefore = g_savedBefore || m_saved;
  else if (g_saveMet == SaveMet::kNone)
    g_saveMet = m_saved ? SaveMet::kFinished : SaveMet::kNotFinished;
}

StopSignals::SaveMet StopSignals::WhatTheSignalMet() {
  return g_saveMet == SaveMet::kNone && g_savedBefore ? SaveMet::kSavedBefore : g_saveMet;
}

int StopSignals::Drain() {
  unsigned char byte = 0;
  while (m_pipe[0] >= 0 && ::read(m_pipe[0], &byte, 1) == 1) {
    if (m_received == 0) m_received = byte;
  }
  // A signal whose byte the pipe could not take is known all the same.
  if (m_received == 0) m_received = g_received;
  return m_received;
}

std::string StopSignals::Announcement(int signalNumber, bool batch) {
  const std::string ending = batch ? "the batch stops here" : "Corvant ends without asking anything";
  switch (WhatTheSignalMet()) {
    case SaveMet::kFinished:
      return Name(signalNumber) + " received while the profile was being saved: the save was finished, and " +
             ending + ".";
    case SaveMet::kNotFinished:
      return Name(signalNumber) +
             " received while the profile was being saved: the save did not finish, the profile is as it was "
             "saved before, and " +
             ending + ".";
    case SaveMet::kSavedBefore:
      if (batch) return Name(signalNumber) + " received after the profile was saved: " + ending + ".";
      break;
    case SaveMet::kNone:
      break;
  }
  return Name(signalNumber) + " received: " + ending + (batch ? ", and nothing of it is saved." : ".");
}

void StopSignals::Read() {
  if (Drain() != 0) Deliver();
}

void StopSignals::Deliver() {
  // The end of a hold can deliver before the pipe's notifier had its turn:
  // the number is taken here, not only where the notifier reads it.
  if (!m_handler || Drain() == 0) return;
  // Work under way (a save) finishes first: its end hands the signal on.
  if (g_holds > 0) return;
  // Not before the program runs its loop, and not under a question still
  // open, which would go on with what the handler takes away.
  if (!corvant::mfc::GuiLoop::AnyRunning() || QuestionOpen()) {
    CloseOpenQuestions();
    m_retry->start();
    return;
  }
  const Handler handler = std::exchange(m_handler, nullptr);
  handler(m_received);
}

}  // namespace corvant::app
