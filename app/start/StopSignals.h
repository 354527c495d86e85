#pragma once
// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP), turned
// into a call that may end it cleanly. The signal handler only writes the
// signal's number into a pipe; the user-interface thread reads it and calls
// back from the program's event loop once it runs, after whatever dialog,
// box or menu was open has been closed, so that nothing is asked and
// nothing ends under a question that is still open.
//
// A save of the profile is never cut in two: a signal that comes while one
// is under way waits for its end, and the handler can ask whether a save it
// met finished (WhatTheSignalMet). The reads of an open ask Received as they
// go and give up once a signal came, which then waits only for them to end:
// what they read would only be closed again, and a profile of hundreds of
// megabytes takes seconds to read. So does the write of the working copy as
// a run starts, which is no save: the run it was for never starts. A signal
// that the program had no turn of its loop to handle before it ended is
// handed over at its end (TakeUndelivered).
//
// A second such signal before the program has ended ends it at once, as the
// signal would have without the handler. A signal the program was started
// to ignore stays ignored, whichever it is: a hangup under nohup, an
// interrupt for a job a non-interactive shell starts in the background.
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
  // Whether the signal is heeded (one ignored from the start is not).
  bool Heeds(int signalNumber) const;
  // The signal that came and was not handed to the handler, which then is
  // not called any more; 0 when none came or the handler had it.
  int TakeUndelivered();

  // Work that a signal must not cut in two, from construction to
  // destruction (on the user-interface thread): a read or write of the
  // profile on a thread of its own while the window is served. A signal
  // waits for its end (which the reads of an open bring about at once).
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };
  // Whether work a signal waits for is under way now; readable from any
  // thread, so that a caller can tell the moment a signal would have to wait.
  static bool Holding();
  // Whether a heeded signal came, handed to the handler or not yet: work
  // that would begin now must not, and the reads of an open give up.
  // Readable from any thread.
  static bool Received();
  // A save under way: held, and what became of it is what a signal that
  // came meanwhile met.
  class SaveUnderWay : public Hold {
   public:
    SaveUnderWay() = default;
    ~SaveUnderWay();
    // The save put the new profile in place.
    void Saved() { m_saved = true; }

   private:
    bool m_saved = false;
  };
  // What the first signal met: a save under way (or begun while the signal
  // waited) that then put the new profile in place or did not; else
  // whether a save had put it in place before the signal came.
  enum class SaveMet { kNone, kFinished, kNotFinished, kSavedBefore };
  static SaveMet WhatTheSignalMet();

  // "SIGTERM" for its number.
  static std::string Name(int signalNumber);
  // What the program says as it ends on the signal, in a batch or in a
  // window, with what became of a save the signal met.
  static std::string Announcement(int signalNumber, bool batch);

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  static constexpr std::size_t kCount = std::size(kSignals);

  // Takes what the pipe holds; the first signal's number, 0 before one came.
  int Drain();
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
