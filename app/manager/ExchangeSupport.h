#pragma once
// What every exchange of the manager with the server does the same way: the
// status rule, and the objects the program sends, made for one call and
// deleted after it whatever it answers.

#include <memory>
#include <utility>

#include "app/manager/CorvantManager.h"
#include "model/exchange/ExchangeFields.h"

namespace corvant::app {

// A call's status lets the exchange go on when it is 0, or when the manager
// reports it as one that may be passed (information, warning, progress).
inline bool GoesOn(CCorvantManager& manager, int status) { return status == 0 || manager.ReportStatus(status); }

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
