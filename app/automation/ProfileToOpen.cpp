#include "app/automation/ProfileToOpen.h"

#include <memory>

#include "app/document/ProfileFiles.h"
#include "app/start/CorvantCommandLine.h"
#include "model/exchange/ProfileExchange.h"
#include "platform/win32/WinDef.h"
#include "server/interface/IQXServer.h"

namespace corvant::app::automation {

namespace {

// ERROR_FILE_NOT_FOUND as a COM result.
constexpr HRESULT kFileNotFound = static_cast<HRESULT>(0x80070002);

}  // namespace

long CheckProfileToOpen(const std::string& path, const std::string& list) {
  // With a list the profile is made when it does not exist yet.
  if (!list.empty() && !ProfileFiles::NameProblem(path).empty()) return E_INVALIDARG;
  switch (list.empty() ? CheckProfilePath(path).problem : CommandLineProblem::kNone) {
    case CommandLineProblem::kNone:
      break;
    case CommandLineProblem::kProfileNameRefused:
      return E_INVALIDARG;
    case CommandLineProblem::kProfileMissing:
      return kFileNotFound;
    default:
      return E_FAIL;
  }
  // A server of its own reads the file: the open profile's stays as it is.
  const std::unique_ptr<IQXServer> server(createInterface());
  if (!server) return E_FAIL;
  const int status = list.empty() ? server->CheckProfileFile(path)
                                  : server->OpenProfileWithList(path, model::exchange::SplitProfileList(list.c_str()));
  return status == 0 ? 0 : E_FAIL;
}

}  // namespace corvant::app::automation
