#pragma once
// The objects a program has made for clients of other programs through its
// class objects on the bus: each is held for the client that asked for it
// (its unique bus name) until that client releases it or leaves the bus.
// The objects live in the serving apartment: they are added, used and
// released on its thread; who owns an instance may be asked from any thread.

#include <QString>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/com/types/Dispatch.h"

namespace corvant::com::bus {

class ServedInstances {
 public:
  ServedInstances() = default;
  ~ServedInstances();
  ServedInstances(const ServedInstances&) = delete;
  ServedInstances& operator=(const ServedInstances&) = delete;

  // Takes the reference and answers the instance's number (from 1); 0, with
  // the reference left to the caller, once the table is closed.
  quint32 Add(const QString& owner, IDispatch* object);
  std::optional<QString> OwnerOf(quint32 instance) const;
  // The object with a reference for the caller, or null.
  IDispatch* Find(quint32 instance) const;
  // The instance's reference, or null when there is none.
  IDispatch* Take(quint32 instance);
  // The references of every instance of the owner, or of every instance.
  std::vector<IDispatch*> TakeOwnedBy(const QString& owner);
  std::vector<IDispatch*> TakeAll();
  // Takes every reference and adds no more.
  std::vector<IDispatch*> Close();

 private:
  struct Entry {
    QString owner;
    IDispatch* object = nullptr;
  };

  mutable std::mutex mutex_;
  std::map<quint32, Entry> entries_;
  quint32 next_ = 1;
  bool closed_ = false;
};

// Releases the references.
void ReleaseAll(const std::vector<IDispatch*>& objects);

}  // namespace corvant::com::bus
