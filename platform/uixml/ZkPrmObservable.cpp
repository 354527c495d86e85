/*
 * Runs each notification step over the observers through one shared loop, in the set's pointer
 * order, and stops at the first observer that refuses.
 */
#include "platform/uixml/ZkPrmObservable.h"

namespace zk {

template <class Step>
bool CZkPrmObservable::NotifyAll(Step step) {
  for (CZkPrmObserver* observer : observers_)
    if (!step(*observer)) return false;
  return true;
}

bool CZkPrmObservable::NotifyFirst() {
  return NotifyAll([this](CZkPrmObserver& o) { return o.NotifyFirst(*this); });
}

bool CZkPrmObservable::NotifySecond() {
  return NotifyAll([this](CZkPrmObserver& o) { return o.NotifySecond(*this); });
}

}  // namespace zk
