#pragma once
// The observable base of the user-interface integration library's value
// types: observers are kept ordered by address and told of changes in two
// steps, the first of which they can refuse.

#include <set>

namespace zk {

class CZkPrmObservable;

class CZkPrmObserver {
 public:
  virtual ~CZkPrmObserver() = default;
  virtual bool NotifyFirst(CZkPrmObservable& observable) = 0;
  virtual bool NotifySecond(CZkPrmObservable& observable) = 0;
};

class CZkPrmObservable {
 public:
  CZkPrmObservable() = default;
  // Observers watch one object; a copy starts without any.
  CZkPrmObservable(const CZkPrmObservable&) {}
  CZkPrmObservable& operator=(const CZkPrmObservable&) { return *this; }

  // Each calls the matching operation of every observer in order, stops after
  // the first that answers false, and returns whether all answered true.
  virtual bool NotifyFirst();
  virtual bool NotifySecond();
  virtual ~CZkPrmObservable() = default;

  void AddObserver(CZkPrmObserver* observer) { observers_.insert(observer); }
  void RemoveObserver(CZkPrmObserver* observer) { observers_.erase(observer); }

 private:
  template <class Step>
  bool NotifyAll(Step step);

  std::set<CZkPrmObserver*> observers_;
};

// Policy classes that configure a library value type.
class CZkPrmNonNotifiable {};
template <class T>
class CZkPrmDefaultCreated {};

template <class Observable, class Notification, class Creation>
class CZkPrmBaseObject : public Observable {};

}  // namespace zk
