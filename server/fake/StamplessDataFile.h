#pragma once
// A data file as releases wrote it before data files carried a stamp
// (format 2, server/services/SimDataCodec.h), for tests of how such files
// are still read: made from the bytes of one written now, with the same
// runs.

#include <string>

namespace corvant::server::fake {

// The file's bytes without the stamp; empty for bytes that are no whole
// data file with one.
std::string StamplessDataFile(const std::string& bytes);
// Rewrites the data file at the path so; false when it is no such file.
bool MakeDataFileStampless(const std::string& nativePath);

}  // namespace corvant::server::fake
