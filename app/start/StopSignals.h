#pragma once
// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP), turned
// into a call that may end it cleanly. The signal handler only writes the
// signal's number into a pipe; the user-interface thread reads it and calls
// back from the program's event loop once it runs, after whatever dialog,
// box or menu was open has been closed, so that nothing is asked and
// nothing ends under a question that is still open.
//
// A second such signal before the program has ended ends it at once, as the
// signal would have without the handler. A hangup the program was started
// to ignore (nohup) stays ignored; an interrupt is heeded even then, since a
// batch started in the background of a script has its interrupts ignored
// and is still to be stopped with one.
//
//   corvant::app::StopSignals stops;
//   stops.Install([](int number) { ...stop, clean up, end... });

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

class QSocketNotifier;
class QTimer;

namespace corvant::app {

class StopSignals {
 public:
  using Handler = std::function<void(int signalNumber)>;

  StopSignals();
  // Gives the signals back their earlier handling.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Heeds the signals from now on: the first calls the handler on this
  // thread's event loop. False when no pipe can be made; the signals then
  // keep their usual effect. One object at a time heeds them.
  bool Install(Handler handler);
  void Uninstall();
  // Whether the signal is heeded (a hangup ignored from the start is not).
  bool Heeds(int signalNumber) const;

  // "SIGTERM" for its number.
  static std::string Name(int signalNumber);

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  static constexpr std::size_t kCount = std::size(kSignals);

  void Read();
  void Deliver();

  Handler m_handler;
  int m_received = 0;
  int m_pipe[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> m_notifier;
  std::unique_ptr<QTimer> m_retry;
  struct sigaction m_previous[kCount] = {};
  bool m_installed[kCount] = {};
};

}  // namespace corvant::app
