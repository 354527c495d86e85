/*
 * Every setter goes through Update, which finds or appends the named plot, then the named item
 * within it, and applies one field change to that item.
 */
#include "server/datamodel/PPlotData.h"

#include <algorithm>

namespace {

template <class T>
T& FindOrAdd(std::vector<T>& list, const char* name) {
  // This is a linear search by exact name; a new entry takes the defaults of T, such as position
  // -1, and the returned reference lasts only until the next append to that list.
  auto found = std::find_if(list.begin(), list.end(), [&](const T& entry) { return entry.name == name; });
  if (found != list.end()) return *found;
  list.push_back(T{});
  list.back().name = name;
  return list.back();
}

}  // namespace

template <class Change>
int CPplotPlotInfo::Update(const char* plot, const char* item, Change change) {
  if (plot == nullptr || item == nullptr) return corvant::server::datamodel::kBadArgument;
  change(FindOrAdd(FindOrAdd(plots_, plot).items, item));
  return 0;
}

int CPplotPlotInfo::setValue(const char* plot, const char* item, const char* role) {
  // The role is checked here so that a null role adds no plot or item.
  if (role == nullptr) return corvant::server::datamodel::kBadArgument;
  return Update(plot, item, [&](CPplotItem& entry) { entry.role = role; });
}

int CPplotPlotInfo::setIsMeasurement(const char* plot, const char* item, bool isMeasurement) {
  return Update(plot, item, [&](CPplotItem& entry) { entry.isMeasurement = isMeasurement; });
}

int CPplotPlotInfo::setBasePPlotPos(const char* plot, const char* item, int position) {
  return Update(plot, item, [&](CPplotItem& entry) { entry.position = position; });
}

int CPplotPlotInfo::setBasePPlotConstPos(const char* plot, const char* item, int position) {
  return Update(plot, item, [&](CPplotItem& entry) { entry.constPosition = position; });
}
