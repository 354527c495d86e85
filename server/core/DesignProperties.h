#pragma once
// The server's design-properties object: the parts of the open profile's
// design, their properties and the texts of each property, from the design
// cache.

#include "server/control/DesignCache.h"
#include "server/core/LastErrorText.h"
#include "server/interface/IQXServer.h"
#include "server/profile/ProfileStore.h"

namespace corvant::server {

class DesignProperties : public IQXDesignProperties {
 public:
  DesignProperties(ProfileStore& store, DesignCache& designs, LastErrorText& lastError)
      : store_(store), designs_(designs), lastError_(lastError) {}

  int GetParts(std::vector<std::string>& parts) override;
  int GetProperties(const std::string& part, std::vector<std::string>& properties) override;
  int GetPropertyValues(const std::string& part, const std::string& property,
                        std::vector<std::string>& values) override;
  int GetPartKind(const std::string& part, std::string& kind) override;

 private:
  // The design of the open profile, or null with the status; a failure's
  // text goes to the server's last error.
  std::shared_ptr<const DesignInfo> Design(int& status);
  // The part of that name, any case, or null.
  template <class Use>
  int WithPart(const std::string& part, Use use);

  ProfileStore& store_;
  DesignCache& designs_;
  LastErrorText& lastError_;
};

}  // namespace corvant::server
