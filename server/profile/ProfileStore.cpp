#include "server/profile/ProfileStore.h"

namespace corvant::server {

RunDataFolders ProfileStore::Access::DataFolders() const {
  RunDataFolders folders = RunDataFoldersOf(store_.path_, store_.savedDataFolder_);
  if (store_.contents_) folders.stamps = DataFileStampsOf(store_.contents_->dataFiles);
  folders.written = store_.written_;
  return folders;
}

void ProfileStore::Access::BindDataFile(const std::string& simulationProfile, const std::string& fileName,
                                        const std::string& stamp) {
  const std::string key = DataFileKey(SimulationDataFolderName(simulationProfile), fileName);
  std::string folder;
  std::string file;
  if (!store_.contents_ || !SplitDataFileKey(key, folder, file)) return;
  if (stamp.empty())
    store_.contents_->dataFiles.Erase(key);
  else
    store_.contents_->dataFiles.Set(key, stamp);
  store_.written_.insert(key);
}

void ProfileStore::Open(std::string nativePath, ProfileContents contents) {
  // The old contents and bins are destroyed after the lock is dropped.
  std::optional<ProfileContents> previous;
  std::array<RetiredObjects, kAnalysisCount + 1> previousBins;
  {
    std::lock_guard lock(mutex_);
    previous = std::exchange(contents_, std::move(contents));
    previousBins = std::exchange(bins_, {});
    path_ = std::move(nativePath);
    written_.clear();
    for (std::uint64_t& changes : changes_) ++changes;
  }
}

void ProfileStore::SetSavedDataFolder(std::string nativeFolder) {
  std::lock_guard lock(mutex_);
  savedDataFolder_ = std::move(nativeFolder);
}

ProfileStore::~ProfileStore() {
  if (releasing_.joinable()) releasing_.join();
}

void ProfileStore::ReleaseRetired(Analysis analysis) {
  RetiredObjects released;
  {
    std::lock_guard lock(mutex_);
    released.swap(bins_[static_cast<int>(analysis)]);
  }
  if (released.empty()) return;
  // Freed on a thread of their own: the results of a hundred thousand
  // measurements took the start of the next run half a second to free.
  std::lock_guard lock(releasingMutex_);
  if (releasing_.joinable()) releasing_.join();
  releasing_ = std::thread([objects = std::move(released)]() mutable { objects.clear(); });
}

}  // namespace corvant::server
