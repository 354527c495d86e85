#pragma once
// The alias service over a design read through the design source: its
// devices with their pins, its nodes, and the design's own writing of a name.

#include <memory>
#include <string>

#include "server/designinfo/DesignSource.h"
#include "server/interface/IQXAlias.h"

namespace corvant::server {

class AliasService : public IQXAlias {
 public:
  explicit AliasService(std::shared_ptr<DesignSource> designs) : designs_(std::move(designs)) {}

  int Close(int release) override;
  int Open(const char* path, const char* mode) override;
  const QXAliasDevice* GetDevice(const char* name, int flags) override;
  void FreeList(QXAliasList* list) override;
  int GetDevicePins(const QXAliasDevice* device, QXAliasList*& pins, QXAliasList*& nodes) override;
  int GetNames(int category, QXAliasList*& names) override;
  int GetAlias(const char* name, char*& alias) override;
  void FreeString(char* text) override;

 private:
  const std::string* FindNode(std::string_view name) const;
  const QXAliasDevice* FindDevice(std::string_view name) const;

  std::shared_ptr<DesignSource> designs_;
  std::vector<QXAliasDevice> devices_;
  std::vector<std::string> nodes_;
};

}  // namespace corvant::server
