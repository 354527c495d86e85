#pragma once
// What every exchange of the manager with the server does the same way: the
// status rule, and the objects the program sends, made for one call and
// deleted after it whatever it answers.

#include <memory>
#include <utility>

#include "app/manager/CorvantManager.h"
#include "model/exchange/ExchangeFields.h"
#include "server/interface/QXStatus.h"

namespace corvant::app {

// A call's status lets the exchange go on when it is 0, or when the manager
// reports it as one that may be passed (information, warning, progress).
// A manager whose profile is still opening has none for the server to
// find: the windows of the profile it takes over from save their rows as
// they close, and no profile to take them is no error.
// A call to an analysis's controller names the analysis whose controller
// holds what its status's text names, whichever analysis is the current one.
inline bool GoesOn(CCorvantManager& manager, int status, AnalysisType source) {
  if (status == corvant::server::status::kNoProfile && manager.GetProfilePath().empty()) return false;
  return status == 0 || manager.ReportStatus(status, source);
}
inline bool GoesOn(CCorvantManager& manager, int status) {
  return GoesOn(manager, status, manager.GetCurrentType());
}

// One object per record, made by convert, handed to send as a list; the
// objects go when send returns. Returns what send answered.
template <class Records, class Convert, class Send>
int SendConverted(Records& records, Convert convert, Send send) {
  using Object = typename decltype(convert(*records.begin()))::element_type;
  corvant::model::exchange::OwnedObjects<Object> objects;
  for (auto& record : records) objects.Add(convert(record));
  return send(objects.Pointers());
}

}  // namespace corvant::app
