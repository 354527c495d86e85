/*
 * Keeps one error manager per process, held in a function-local static owner. Its constructor
 * starts the message library, points it at the catalog folder as it stands then, and fills the
 * table of catalog files per prefix. LoadCatalogs registers a prefix's files only on the first
 * request for that prefix, passing each one to RegisterCatalogFile. RegisterCatalogFile loads the
 * prefix's module and registers the file. On failure it shows the library's messages in a message
 * box. ResetForTesting drops the instance and shuts the service down, so the next GetInstance runs
 * the constructor again.
 */
#include "messages/zkErrorManager.h"

#include <memory>

#include "messages/CatalogMessage.h"
#include "messages/CatalogPrefixes.h"
#include "messages/MessageCatalogFolder.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/msglib/YbMessageManager.h"
#include "platform/msglib/YbNvsUtil.h"
#include "platform/msglib/YbStatus.h"

namespace {

std::unique_ptr<zkErrorManager>& Instance() {
  static std::unique_ptr<zkErrorManager> instance;
  return instance;
}

}  // namespace

zkErrorManager* zkErrorManager::GetInstance() {
  if (!Instance()) Instance().reset(new zkErrorManager);
  return Instance().get();
}

void zkErrorManager::ResetForTesting() {
  Instance().reset();
  YbMessageManager::shutdownMS();
}

zkErrorManager::zkErrorManager() {
  YbNvsUtil::nvsUtilInit("tevra");
  YbMessageManager::initMS();
  if (YbMessageManager* service = YbMessageManager::getInstance()) {
    // The folder is read only here. A later change of catalog folder takes effect only after
    // ResetForTesting and a new GetInstance.
    service->setCatalogDirectory(corvant::messages::MessageCatalogFolder());
  }
  // The files of each prefix, in registration order. The suite's sibling
  // modules whose messages this program never raises are not listed.
  catalogTable_[kCorvantCatalog] = {"zkXMRModelData.xml", "zkXMRTevraQX.xml", "zkXMRDiscrete.xml",
                                    "zkXMRCorvCtrlr.xml", "zkXMRMcEngine.xml", "zkXMRSmkCtrl.xml"};
  catalogTable_[kCommonCatalog] = {"zkXMRGeneral.xml"};
  catalogTable_[kViewerCatalog] = {"zkXMRVistel.xml"};
}

bool zkErrorManager::LoadCatalogs(const std::string& prefix) {
  // After one attempt the prefix counts as loaded even if a file failed. Failures are therefore
  // reported once, and later calls return true.
  if (loadedPrefixes_.count(prefix)) return true;
  std::list<std::string> files;
  // A prefix missing from the table has no files. It is marked loaded and returns true.
  if (auto found = catalogTable_.find(prefix); found != catalogTable_.end()) files = found->second;
  bool allRegistered = true;
  for (const std::string& file : files) {
    // A failed file does not stop the loop, so every file of the prefix is tried and reported.
    if (!RegisterCatalogFile(prefix, file)) allRegistered = false;
  }
  loadedPrefixes_[prefix] = true;
  return allRegistered;
}

bool zkErrorManager::RegisterCatalogFile(const std::string& prefix, const std::string& fileName) {
  YbMessageManager* service = YbMessageManager::getInstance();
  YbStatus status(false);
  if (service) service->loadModule(prefix.c_str(), nullptr)->registerCatalog(fileName.c_str(), &status);
  // Without a service the status is never filled, so the call reports failure.
  if (service && status.isOK(XMR_MSG_ERROR)) return true;
  std::string report;
  status.initPosition(nullptr);
  while (YbMessage* message = status.getNext(nullptr)) report += corvant::messages::MessageFullText(message) + "\n\n";
  status.flushMessages(true);
  AfxMessageBox(report.c_str(), MB_OK, 0);
  return false;
}
