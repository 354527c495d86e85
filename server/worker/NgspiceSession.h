#pragma once
// The ngspice shared library in this process, running one deck at a time.
// ngspice keeps its state in globals, so a process holds one session at most
// and nothing else of the program shares the process with it.
//
// The session keeps the circuit of the last deck loaded: a run of the same
// deck only sets what it changes (parameters with "alterparam" and a
// "reset", which parses the circuit again with them, then devices with
// "alter", since the reset undoes earlier alters) and puts back what the run
// before it changed and this one does not. Setting up the circuit and
// tearing it down again is most of a short run's cost.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/sim/Protocol.h"

namespace corvant::server {

class NgspiceSession {
 public:
  // Starts the library; null with a text when it cannot, or when this process
  // already started it.
  static std::unique_ptr<NgspiceSession> Start(std::string& error);

  NgspiceSession(const NgspiceSession&) = delete;
  NgspiceSession& operator=(const NgspiceSession&) = delete;

  // The simulator's name and version.
  std::string Version() const;

  // Runs the deck with the job's changes and fetches the scale and the job's
  // vectors (every vector when it names none); a vector the run does not
  // have is left out, for the measurements that read it to say so. The
  // results are cleared afterwards, the circuit kept. The result's id is
  // left at 0.
  RunResult Run(const SimJob& job);

  // False once the library asked to exit: its state can no longer be
  // trusted, and the process should end.
  bool Usable() const { return !exitRequested_; }

  // What the session keeps of one run's output at most.
  static constexpr std::size_t kMaxMessages = 2000;
  static constexpr std::size_t kMaxMessageBytes = 1u << 20;

 private:
  NgspiceSession() = default;

  static int OnText(char* text, int id, void* self);
  static int OnExit(int status, bool unload, bool quit, int id, void* self);

  void Keep(std::string line, bool isError);
  bool Load(const std::string& deck);
  void Unload();
  bool Prepare(const SimJob& job);
  bool SetParameters(const std::vector<CircuitChange>& changes);
  void SetDevices(const std::vector<CircuitChange>& changes);
  bool Failed() const;
  bool Fetch(const std::string& name, WaveformVector& vector) const;
  bool FetchAll(const std::string& plot, const std::string& scale, RunResult& result) const;
  void Collect(const SimJob& job, const std::string& plot, RunResult& result) const;
  std::string FailureText() const;

  // What a change set, by target, and the number that sets it back.
  struct Applied {
    std::string value;
    std::string restore;
  };
  static std::string Key(const CircuitChange& change);

  std::string loadedDeck_;
  bool loaded_ = false;
  std::map<std::string, Applied> parameters_;
  std::map<std::string, Applied> devices_;

  std::vector<std::string> messages_;
  std::vector<std::string> errorLines_;
  std::size_t messageBytes_ = 0;
  std::size_t dropped_ = 0;
  bool exitRequested_ = false;
  bool collecting_ = false;
};

}  // namespace corvant::server
