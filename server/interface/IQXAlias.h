#pragma once
// The alias service: the names of a design's nodes, devices and pins, and the
// name under which the design itself writes a node or device. It reads the
// design's netlist, the file of kind 1 of the profile object.

#include <string>
#include <vector>

using QXAliasList = std::vector<std::string>;

// A device of the design: its name as written, its pins and the nodes they
// connect to, in the same order.
struct QXAliasDevice {
  std::string name;
  QXAliasList pins;
  QXAliasList nodes;
};

class IQXAlias {
 public:
  enum Category { kDevices = 0, kNamedNodes = 1, kNumberedNodes = 2 };

  // Closes the design; `release` 1 also frees what the service still holds.
  virtual int Close(int release) = 0;
  // Reads the design; mode "r". 0 on success.
  virtual int Open(const char* path, const char* mode) = 0;
  // A device of the design, null when there is none of that name (any case);
  // the handle is the service's and valid until Close.
  virtual const QXAliasDevice* GetDevice(const char* name, int flags) = 0;
  virtual void FreeList(QXAliasList* list) = 0;
  // The device's pin names and, in the same order, the nodes they connect to;
  // both lists are freed with FreeList.
  virtual int GetDevicePins(const QXAliasDevice* device, QXAliasList*& pins, QXAliasList*& nodes) = 0;
  // The names of a category, freed with FreeList.
  virtual int GetNames(int category, QXAliasList*& names) = 0;
  // The design's own writing of a node, a device, or the node or device of an
  // output variable ("V(out)", "I(R1)"); the text is freed with FreeString.
  virtual int GetAlias(const char* name, char*& alias) = 0;
  virtual void FreeString(char* text) = 0;
  virtual ~IQXAlias();
};

// A new alias service, null on failure; deleted by its owner after Close(1).
extern "C" IQXAlias* createAliasInterface();
