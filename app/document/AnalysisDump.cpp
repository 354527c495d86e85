/*
 * Derives a dump's path from the profile's path, reads from the environment whether dumps replace
 * their file, and writes the dump, turning any open or write failure into one line that names the
 * file and the system's reason.
 */
#include "app/document/AnalysisDump.h"

#include <cerrno>

#include "platform/win32/Environment.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"

namespace corvant::app {

std::string AnalysisDumpPath(const std::string& profilePath, const char* suffix) {
  if (profilePath.empty()) return {};
  const std::size_t separator = profilePath.find_last_of("\\/");
  const std::size_t nameBegin = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = profilePath.find_last_of('.');
  // A dot in a folder name or at the start of the name is no extension: for "C:\a.b\p" the dot at
  // 4 comes before nameBegin 7, which gives "C:\a.b\p_MC_dump.txt".
  const bool hasExtension = dot != std::string::npos && dot > nameBegin;
  return (hasExtension ? profilePath.substr(0, dot) : profilePath) + suffix;
}

bool AnalysisDumpOverwrites() { return corvant::platform::GetEnv("TEVRA_DUMP_OVERRIDE").value_or("") == "ON"; }

std::string WriteAnalysisDump(const std::string& path, std::string_view text, bool overwrite,
                              const std::string& profilePath) {
  const std::string native = platform::ToNativePath(path);
  const platform::StdioFile file =
      platform::OpenOwnFile(native, overwrite ? platform::OwnFileWrite::Replace : platform::OwnFileWrite::Append, 0666,
                            profilePath.empty() ? profilePath : platform::ToNativePath(profilePath));
  DWORD error = file ? ERROR_SUCCESS : GetLastError();
  // The errno of a failed write is turned into a Win32 code, so both failures share FileErrorText;
  // a failed open keeps GetLastError.
  if (file && !platform::WriteAndFlush(file.get(), text)) error = platform::Win32ErrorFromErrno(errno);
  if (error == ERROR_SUCCESS) return {};
  return "The dump file " + native + " cannot be written: " + platform::FileErrorText(error) + ".";
}

}  // namespace corvant::app
