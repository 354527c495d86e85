#pragma once
// One simulation profile of the design as the server lists it: the name the
// simulator's data go under, the profile's name, its file, the waveform
// viewer's name for it, its analysis kind and, for a DC sweep, the swept
// variable.

#include <string>

#include "server/datamodel/SectionData.h"

class CProfileData : public corvant::server::datamodel::SectionDataOf<CProfileData> {
 public:
  static constexpr const char* kClassName = "CProfileData";

  // The server's analysis kinds.
  enum Kind : short { kTransient = 0, kDcSweep = 1, kAc = 2, kOther = 3 };

  int name(std::string& v) const { return Read(name_, v); }
  int profileName(std::string& v) const { return Read(profileName_, v); }
  int path(std::string& v) const { return Read(path_, v); }
  int vistelName(std::string& v) const { return Read(vistelName_, v); }
  int kind(short& v) const { return Read(kind_, v); }
  // The swept variable of a DC sweep; empty for the other kinds.
  int extraText(std::string& v) const { return Read(extraText_, v); }

  int setName(const char* v) { return Write(name_, v); }
  int setProfileName(const char* v) { return Write(profileName_, v); }
  int setPath(const char* v) { return Write(path_, v); }
  int setVistelName(const char* v) { return Write(vistelName_, v); }
  int setKind(short v) { return Write(kind_, v); }
  int setExtraText(const char* v) { return Write(extraText_, v); }

 private:
  TextField name_, profileName_, path_, vistelName_, extraText_;
  short kind_ = kOther;
};
