/*
 * Keeps one process-wide YbMessageManager in a function-local unique_ptr. initMS creates it only
 * after YbNvsUtil is initialized, and it registers the library's own catalog under
 * kLibraryMessagePrefix. shutdownMS destroys the manager and every module with it.
 */
#include "platform/msglib/YbMessageManager.h"

#include "platform/msglib/YbNvsUtil.h"

namespace {

std::unique_ptr<YbMessageManager>& Instance() {
  static std::unique_ptr<YbMessageManager> instance;
  return instance;
}

std::unique_ptr<YbMessageCatalog> LibraryMessages() {
  std::map<unsigned long, YbCatalogEntry> entries;
  // The placeholder order of each text matches the argument list noted beside YbLibraryMessage.
  entries[YBMSG_CANNOT_OPEN] = {XMR_MSG_ERROR, "Cannot open the message catalog file \"%s\".", ""};
  entries[YBMSG_INVALID_FILE] = {XMR_MSG_ERROR, "The message catalog file \"%s\" is not valid at line %ld: %s.", ""};
  entries[YBMSG_WRONG_PREFIX] = {XMR_MSG_ERROR,
                                 "The message catalog file \"%s\" belongs to the catalog %s, not to %s.", ""};
  entries[YBMSG_NOT_REGISTERED] = {XMR_MSG_ERROR, "The message catalog file \"%s\" was not registered for %s.", ""};
  return std::make_unique<YbMessageCatalog>("(library)", std::move(entries));
}

}  // namespace

YbMessageManager::YbMessageManager() = default;

int YbMessageManager::initMS() {
  // A repeated call keeps the existing instance and its modules.
  if (Instance()) return 0;
  if (!YbNvsUtil::isInitialized()) return -1;
  Instance().reset(new YbMessageManager);
  Instance()->loadModule(kLibraryMessagePrefix, nullptr)->addCatalog(LibraryMessages());
  return 0;
}

void YbMessageManager::shutdownMS() { Instance().reset(); }

YbMessageManager* YbMessageManager::getInstance() { return Instance().get(); }

YbMessageModule* YbMessageManager::loadModule(const char* prefix, YbMessageModule* parent) {
  // A null prefix maps to the empty key.
  std::string key = prefix ? prefix : "";
  auto& module = modules_[key];
  // operator[] inserts an empty pointer on first use. The module is built only then, so a later
  // call's parent is ignored.
  if (!module) module = std::make_unique<YbMessageModule>(key, parent);
  return module.get();
}

YbMessageModule* YbMessageManager::findModule(const std::string& prefix) const {
  auto found = modules_.find(prefix);
  return found == modules_.end() ? nullptr : found->second.get();
}
