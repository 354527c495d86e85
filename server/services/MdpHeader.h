#pragma once
// The curve-fit object: lists the waveforms of a reference file.

#include "server/interface/IQXMdpHeader.h"

namespace corvant::server {

class MdpHeader : public IQXMdpHeader {
 public:
  int ReadFileLines(const std::string& path, std::vector<std::string>& lines) override;
};

}  // namespace corvant::server
