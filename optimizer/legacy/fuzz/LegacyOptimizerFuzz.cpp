// Feeds arbitrary bytes to the legacy optimizer reader, once with no
// simulation profiles and once with two. Whatever it reads, every skipped
// entry is named with the file and its line, and the file gives parameters
// of the optimizer-parameter part only.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "optimizer/legacy/QXOpt2QX.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<CQXProfile> designProfiles(2);
  designProfiles[0].SetName("tran1");
  designProfiles[1].SetProfileName("ac.sim");
  for (const std::vector<CQXProfile>& profiles : {std::vector<CQXProfile>(), designProfiles}) {
    CQXOptimizerLSQModifiedSettings options;
    options.GetDelta() = "untouched";
    CQXOpt2QX reader("C:\\designs\\filter.opt", &profiles, &options);
    std::istringstream in(text);
    reader.ReadFrom(in);
    for (const std::string& note : reader.GetSkipped()) {
      if (!note.starts_with("The optimizer data \"C:\\designs\\filter.opt\", line ")) std::abort();
    }
    for (const CQXOptimizerParams& param : reader.GetParams()) {
      if (param.GetRefDes() != CQXOpt2QX::kParameterComponent) std::abort();
    }
  }
  return 0;
}
