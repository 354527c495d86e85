#pragma once
// The derate object a server hands out for editing a derate file: a derate
// table and the file it saves to. Every change keeps the table writable
// (DerateWriter.h), so a table that was set can always be saved.

#include <string>
#include <vector>

#include "server/engines/smoke/DerateFile.h"
#include "server/interface/IQXDerate.h"

namespace corvant::server {

class DerateObject : public IQXDerate {
 public:
  DerateObject(DerateTable table, std::string path) : table_(std::move(table)), path_(std::move(path)) {}

  int GetTypeNames(std::vector<std::string>& names) override;
  int GetTypeCategory(const std::string& type, std::string& category) override;
  int GetTypeFactors(const std::string& type, std::vector<std::string>& names, std::vector<double>& values) override;
  int SetType(const std::string& type, const std::string& category, const std::vector<std::string>& names,
              const std::vector<double>& values, int replace) override;
  int RemoveTypes(const std::vector<std::string>& types) override;
  int SetFilePath(const std::string& path) override;
  int GetFilePath(std::string& path) override;
  int GetCategories(std::vector<std::string>& categories) override;
  int GetCategoryFactors(const std::string& category, std::vector<std::string>& names,
                         std::vector<double>& values) override;

  const DerateTable& Table() const { return table_; }
  const std::string& Path() const { return path_; }

 private:
  DerateTable table_;
  std::string path_;
};

}  // namespace corvant::server
