#pragma once
// The curve-fit object: lists the waveforms of a reference file and converts
// it for the waveform viewer. The converted file is one of the program's
// own (OwnFile.h): a link in its place is refused, never written through.

#include "server/interface/IQXMdpHeader.h"

namespace corvant::server {

class MdpHeader : public IQXMdpHeader {
 public:
  int ReadFileLines(const std::string& path, std::vector<std::string>& lines) override;
  int WriteConvertedFile(const std::string& path, const std::string& convertedPath) override;
};

}  // namespace corvant::server
