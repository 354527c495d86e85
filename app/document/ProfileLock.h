#pragma once
// One program per profile: while a program has a profile open, a lock file
// beside it (the profile's path plus ".lock") names the user, the host and
// the process that hold it. The file is written whole under a name of its
// own and then linked to the lock's name, which fails when a lock is there
// already: a lock appears complete or not at all, and of two programs (also
// on two hosts that share the folder) only one takes it. A lock left by a
// process of this host that has ended is taken over; one of a live process,
// or of another host, is reported with its holder. What takings and
// clearings of such a lock that a kill cut short left beside it goes with
// the next lock taken there, once the processes it names have ended.
//
//   corvant::app::ProfileLock lock;
//   corvant::app::LockHolder holder;
//   std::string error;
//   switch (lock.Take("/home/u/filter.qxp", holder, error)) {
//     case ProfileLock::Result::kTaken: ...        // released by Release or with the object
//     case ProfileLock::Result::kHeld: ...         // holder.Describe() says who has it
//     case ProfileLock::Result::kFailed: ...       // no lock can be made there: error says why
//   }

#include <string>

namespace corvant::app {

// Who holds a lock, as its file says.
struct LockHolder {
  std::string user;
  std::string host;
  long process = 0;
  // When the process started, in clock ticks since the host booted: a later
  // process that got the same number is not the holder. 0 when unknown.
  unsigned long long started = 0;
  // The lock file, so that one that names nobody can be pointed at.
  std::string lockFile;

  // Whether the lock file names a program (one cut short or made by some
  // other tool, or no file that can be read, does not).
  bool NamesProgram() const { return !host.empty() && process > 0; }
  // "alice on host lab7, process 4242"; a file that names nobody is named,
  // with how to clear it.
  std::string Describe() const;
};

class ProfileLock {
 public:
  enum class Result { kTaken, kHeld, kFailed };

  ProfileLock() = default;
  ~ProfileLock() { Release(); }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Takes the lock of the profile at the native path (a lock taken before is
  // released first). kHeld fills the holder; kFailed the reason.
  Result Take(const std::string& profilePath, LockHolder& holder, std::string& error);
  // Removes the lock file, when it still is this lock's.
  void Release();
  bool IsTaken() const { return !m_path.empty(); }

  static std::string LockPathOf(const std::string& profilePath);
  // Whether a program may hold the lock of the profile at the native path: a
  // lock file is there, and it names no process of this host that has ended.
  static bool IsHeld(const std::string& profilePath);
  // This process, as its lock files name it.
  static LockHolder ThisProcess();

 private:
  std::string m_path;
  std::string m_contents;
};

}  // namespace corvant::app
