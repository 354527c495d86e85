#pragma once
// A derate file as the server holds it for editing (IQXServer::LoadDerateFile):
// named derate types, each of one device category with its derating
// factors (a rating keyword and a factor each). Names, categories and keys
// compare without regard to case. Every int result is 0 for success or an
// analysis status code: 10313 for a name the object does not hold or an
// argument it cannot take. Nothing reaches the file before
// IQXServer::SaveDerateFile.
//
// Read as a template (the standard derating), the same object also answers
// for each device category the factors a type of it may have, with their
// standard values.

#include <string>
#include <vector>

class IQXDerate {
 public:
  virtual ~IQXDerate();

  // The derate types' names, in file order.
  virtual int GetTypeNames(std::vector<std::string>& names) = 0;
  virtual int GetTypeCategory(const std::string& type, std::string& category) = 0;
  // The type's factors in its order; an empty type name gives none.
  virtual int GetTypeFactors(const std::string& type, std::vector<std::string>& names,
                             std::vector<double>& values) = 0;
  // Adds the type at the end, or with replace 1 puts it in the place of the
  // type of that name. Refused: an empty name or category, a name, category
  // or key holding a double quote or a line break, a key given twice,
  // factor values that are negative or not finite, lists of unequal length,
  // and with replace 0 a name the object holds.
  virtual int SetType(const std::string& type, const std::string& category, const std::vector<std::string>& names,
                      const std::vector<double>& values, int replace) = 0;
  // Removes the types of those names; names it does not hold are passed over.
  virtual int RemoveTypes(const std::vector<std::string>& types) = 0;
  // The file the object saves to when no other is named.
  virtual int SetFilePath(const std::string& path) = 0;
  virtual int GetFilePath(std::string& path) = 0;

  // The device categories of the types, each once, in file order.
  virtual int GetCategories(std::vector<std::string>& categories) = 0;
  // The factors of the category's type (the one named after the category,
  // else its first): their names and values.
  virtual int GetCategoryFactors(const std::string& category, std::vector<std::string>& names,
                                 std::vector<double>& values) = 0;
};
