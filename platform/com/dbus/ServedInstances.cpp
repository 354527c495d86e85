#include "platform/com/dbus/ServedInstances.h"

namespace corvant::com::bus {

ServedInstances::~ServedInstances() { ReleaseAll(TakeAll()); }

quint32 ServedInstances::Add(const QString& owner, IDispatch* object) {
  std::lock_guard lock(mutex_);
  if (closed_) return 0;
  const quint32 instance = next_++;
  entries_[instance] = {owner, object};
  return instance;
}

std::optional<QString> ServedInstances::OwnerOf(quint32 instance) const {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(instance);
  if (found == entries_.end()) return std::nullopt;
  return found->second.owner;
}

IDispatch* ServedInstances::Find(quint32 instance) const {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(instance);
  if (found == entries_.end()) return nullptr;
  found->second.object->AddRef();
  return found->second.object;
}

IDispatch* ServedInstances::Take(quint32 instance) {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(instance);
  if (found == entries_.end()) return nullptr;
  IDispatch* object = found->second.object;
  entries_.erase(found);
  return object;
}

std::vector<IDispatch*> ServedInstances::TakeOwnedBy(const QString& owner) {
  std::lock_guard lock(mutex_);
  std::vector<IDispatch*> taken;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner == owner) {
      taken.push_back(it->second.object);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

std::vector<IDispatch*> ServedInstances::TakeAll() {
  std::lock_guard lock(mutex_);
  std::vector<IDispatch*> taken;
  for (auto& [instance, entry] : entries_) taken.push_back(entry.object);
  entries_.clear();
  return taken;
}

std::vector<IDispatch*> ServedInstances::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  return TakeAll();
}

void ReleaseAll(const std::vector<IDispatch*>& objects) {
  for (IDispatch* object : objects) object->Release();
}

}  // namespace corvant::com::bus
