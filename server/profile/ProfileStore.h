#pragma once
// The open profile, shared by the program's calls and the engines' threads.
// Everything in it is reached through an Access, which holds the store's lock
// for as long as it lives; nobody keeps a reference into the contents after
// dropping the Access.
//
// The program receives the server's own objects in lists and reads them
// after the call returned, without the lock. So objects are never changed
// once they were handed out: an engine publishes results by replacing
// objects, and a list that is replaced (by the engine or by the program's
// Set calls) sends its old objects to the analysis's retirement bin instead
// of destroying them. A bin is emptied only when its analysis starts a run,
// when another profile is opened, and when the store goes: an object the
// program was handed stays valid at least until then.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "server/profile/ProfileContents.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {

class ProfileStore {
 public:
  class Access {
   public:
    bool IsOpen() const { return store_.contents_.has_value(); }
    // The contents; only while IsOpen.
    ProfileContents& operator*() { return *store_.contents_; }
    ProfileContents* operator->() { return &*store_.contents_; }
    // The native path the profile was opened from; empty when none is open.
    const std::string& Path() const { return store_.path_; }
    // Where the runs of the open profile write their data and read the
    // saved runs', and the stamps of the saved files its results name.
    RunDataFolders DataFolders() const;
    // A run of this session committed results that name the data file at
    // the simulation profile's place by its stamp, or, with no stamp, no
    // data file there at all.
    void BindDataFile(const std::string& simulationProfile, const std::string& fileName, const std::string& stamp);
    // Where replaced objects of an analysis wait until they may go. Every
    // change of an analysis's lists hands their old objects to this bin
    // first, so taking it counts as a change of them.
    RetiredObjects& Bin(Analysis analysis) {
      ++store_.changes_[static_cast<int>(analysis)];
      return store_.bins_[static_cast<int>(analysis)];
    }
    // The bin of objects that belong to the whole profile (its simulation profiles).
    RetiredObjects& ProfileBin() { return store_.bins_[kAnalysisCount]; }
    // How often the analysis's lists have changed, counting each open of a
    // profile: while it stays the same, what was read of them still holds.
    std::uint64_t Changes(Analysis analysis) const { return store_.changes_[static_cast<int>(analysis)]; }

   private:
    friend class ProfileStore;
    explicit Access(ProfileStore& store) : lock_(store.mutex_), store_(store) {}
    std::unique_lock<std::mutex> lock_;
    ProfileStore& store_;
  };

  ProfileStore() = default;
  // Waits for the objects being freed.
  ~ProfileStore();
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  Access Lock() { return Access(*this); }

  // Makes the contents the open profile, read from (or to be written to) the
  // native path; every object of the previous profile goes.
  void Open(std::string nativePath, ProfileContents contents);
  // The saved data folder of the profiles opened from now on, for a server
  // that works on a copy of the profile elsewhere; empty for the one beside
  // the file opened.
  void SetSavedDataFolder(std::string nativeFolder);
  // Empties an analysis's bin: nothing the program holds of it is in use.
  void ReleaseRetired(Analysis analysis);

 private:
  std::mutex mutex_;
  std::optional<ProfileContents> contents_;
  std::string path_;
  std::string savedDataFolder_;
  // The places of the open profile's data that its runs bound (RunDataFolders::written).
  std::set<std::string> written_;
  std::array<RetiredObjects, kAnalysisCount + 1> bins_;
  std::array<std::uint64_t, kAnalysisCount> changes_{};
  // Frees the objects of the last bin emptied.
  std::mutex releasingMutex_;
  std::thread releasing_;
};

}  // namespace corvant::server
