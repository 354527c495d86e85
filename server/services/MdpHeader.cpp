/*
 * Both calls read and parse a curve-fit reference the same way: an unreadable file gives
 * kCurveFitUnreadable and a text that does not parse gives kCurveFitInvalid. ReadFileLines hands
 * out the waveform headings, and WriteConvertedFile writes the viewer's format to a second path.
 */
#include "server/services/MdpHeader.h"

#include "platform/win32/FileContents.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "server/interface/QXStatus.h"
#include "server/services/CurveFitReference.h"

namespace corvant::server {

namespace {

int ReadReference(const std::string& nativePath, CurveFitReference& reference) {
  std::optional<std::string> text = platform::ReadFileContents(nativePath);
  if (!text) return status::kCurveFitUnreadable;
  std::string error;
  // The parser's error text is dropped; callers get only the status.
  return ParseCurveFitReference(*text, nativePath, reference, error) ? status::kOk : status::kCurveFitInvalid;
}

}  // namespace

int MdpHeader::ReadFileLines(const std::string& path, std::vector<std::string>& lines) {
  CurveFitReference reference;
  // A nonzero status from the read ends the call unchanged.
  if (int result = ReadReference(platform::ToNativePath(path), reference)) return result;
  // The first heading, the sweep, is skipped. Parsing demands at least two headings, so at least
  // one waveform name comes back.
  lines.assign(reference.headings.begin() + 1, reference.headings.end());
  return status::kOk;
}

int MdpHeader::WriteConvertedFile(const std::string& path, const std::string& convertedPath) {
  const std::string nativePath = platform::ToNativePath(path);
  CurveFitReference reference;
  if (int result = ReadReference(nativePath, reference)) return result;
  // A file of the program's own: a link in its place is refused, never written through.
  const DWORD written =
      platform::ReplaceOwnFile(platform::ToNativePath(convertedPath), FormatConvertedReference(reference, nativePath));
  // Any Win32 error from the replace becomes kWriteFailed.
  return written == ERROR_SUCCESS ? status::kOk : status::kWriteFailed;
}

}  // namespace corvant::server
