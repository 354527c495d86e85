/*
 * Keeps the message catalogs registered under one prefix and answers lookups by message number.
 * registerCatalog accepts only a bare file name and resolves it against the manager's catalog
 * folder. It then reads the file with ReadCatalogFile and passes the result to addCatalog, which
 * first drops any catalog of the same file name. findMessage searches this module's catalogs
 * newest first and then walks up the parent chain. A failed registration puts two library messages
 * into the caller's status: the cause, then the fact that the file was not registered.
 */
#include "platform/msglib/YbMessageModule.h"

#include <algorithm>
#include <map>

#include "platform/msglib/CatalogFile.h"
#include "platform/msglib/YbMessageManager.h"
#include "platform/msglib/YbStatus.h"
#include "platform/win32/PathName.h"

namespace {

// Refuses an empty name, "." and "..", and any name holding a slash, backslash or colon, so a name
// can never reach outside the catalog folder; "../good.xml" is refused this way.
bool IsBareFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// With no manager, or no catalog folder set, the bare name is returned as given and is opened
// relative to the working directory.
std::string CatalogPath(const std::string& fileName) {
  YbMessageManager* manager = YbMessageManager::getInstance();
  std::string folder = manager ? manager->catalogDirectory() : std::string();
  if (folder.empty()) return fileName;
  return corvant::platform::ToNativePath(folder) + "/" + fileName;
}

// A null status drops the report, while the registration still returns its result.
void Report(YbStatus* status, YbLibraryMessage number, YbParamList& params) {
  if (status) status->addMessage(kLibraryMessagePrefix, number, nullptr, params.getParameterList());
}

// Always adds exactly two messages: the cause, then YBMSG_NOT_REGISTERED with the file and prefix;
// kNone shares the cannot-open text so that even that case carries a cause.
void ReportProblem(YbStatus* status, const std::string& fileName, const std::string& prefix,
                   const CatalogFileProblem& problem) {
  YbParamList params;
  params.addParameterToList(fileName.c_str());
  switch (problem.kind) {
    case CatalogFileProblem::kInvalid:
      params.addParameterToList(problem.line);
      params.addParameterToList(problem.detail.c_str());
      Report(status, YBMSG_INVALID_FILE, params);
      break;
    case CatalogFileProblem::kWrongPrefix:
      params.addParameterToList(problem.filePrefix.c_str());
      params.addParameterToList(prefix.c_str());
      Report(status, YBMSG_WRONG_PREFIX, params);
      break;
    case CatalogFileProblem::kCannotOpen:
    case CatalogFileProblem::kNone:
      Report(status, YBMSG_CANNOT_OPEN, params);
      break;
  }
  YbParamList consequence;
  consequence.addParameterToList(fileName.c_str());
  consequence.addParameterToList(prefix.c_str());
  Report(status, YBMSG_NOT_REGISTERED, consequence);
}

}  // namespace

YbMessageModule::YbMessageModule(std::string prefix, YbMessageModule* parent)
    : prefix_(std::move(prefix)), parent_(parent) {}

YbMessageCatalog* YbMessageModule::registerCatalog(const char* fileName, YbStatus* status) {
  // A null name becomes empty, which IsBareFileName refuses.
  std::string name = fileName ? fileName : "";
  std::map<unsigned long, YbCatalogEntry> entries;
  CatalogFileProblem problem;
  // A refused name is never read and is reported as kCannotOpen.
  if (!IsBareFileName(name)) {
    problem.kind = CatalogFileProblem::kCannotOpen;
  } else if (ReadCatalogFile(CatalogPath(name), prefix_, entries, problem)) {
    // addCatalog appends at the back, so back() is the catalog just added; the module owns it
    // until a later registration of the same name erases it.
    addCatalog(std::make_unique<YbMessageCatalog>(name, std::move(entries)));
    return catalogs_.back().get();
  }
  ReportProblem(status, name, prefix_, problem);
  return nullptr;
}

void YbMessageModule::addCatalog(std::unique_ptr<YbMessageCatalog> catalog) {
  // The match is by file name only: after "good.xml" is registered twice, numbers found only in
  // its first version no longer resolve.
  std::erase_if(catalogs_, [&](const auto& held) { return held->fileName() == catalog->fileName(); });
  catalogs_.push_back(std::move(catalog));
}

const YbCatalogEntry* YbMessageModule::findMessage(unsigned long number) const {
  // Walking in reverse lets the latest catalog win when two catalogs hold the same number.
  for (auto it = catalogs_.rbegin(); it != catalogs_.rend(); ++it) {
    if (const YbCatalogEntry* entry = (*it)->find(number)) return entry;
  }
  return parent_ ? parent_->findMessage(number) : nullptr;
}
