/*
 * Gathers viewer rows into six texts and rewrites reference paths. Every text of a row is checked
 * before any is appended, so a refused row leaves the request as it was. Reference paths get "/"
 * separators and become relative to the current directory when the file lies inside it.
 */
#include "optimizer/ViewerRequest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/status/StatusOutput.h"
#include "core/output/ZWStdOut.h"
#include "server/profile/ProfilePaths.h"

namespace corvant::optimizer {

namespace {

constexpr const char* kRefused = "The traces were not shown in the viewer: \"%s\" holds a \";\" or a quote.";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool ViewerRequest::Add(const ViewerRow& row) {
  const std::array<const std::string*, 6> texts = {&row.simulationFile, &row.expression, &row.section,
                                                   &row.referenceFile,  &row.waveform,   &row.dataFile};
  for (const std::string* text : texts) {
    if (text->find_first_of(";\"") == std::string::npos) continue;
    if (g_pStdOut) g_pStdOut->Print(OutputWarning, kRefused, text->c_str());
    return false;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // A ";" goes before each entry but the first, and never in the sixth text: two rows give
    // "a";"b" in the first text and "x""y" in the sixth.
    if (m_nRows > 0 && i < 5) m_texts[i] += ";";
    m_texts[i] += Quoted(*texts[i]);
  }
  ++m_nRows;
  return true;
}

std::string ConvertedReferencePath(const std::string& profilePath, const std::string& referenceFile) {
  return std::filesystem::path(corvant::server::ConvertedReferencePath(profilePath, referenceFile)).generic_string();
}

std::string NormalizeReferencePath(const std::string& path) {
  // An empty path or one that starts with a dot is never resolved against the disk.
  if (path.empty() || path[0] == '.') return Slashed(path);
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(Slashed(path), error);
  if (error) return Slashed(path);
  const std::string resolved = Slashed(full.lexically_normal().generic_string());
  // A path to nothing that exists stays absolute and normalized.
  if (!std::filesystem::exists(full, error)) return resolved;
  std::string directory = Slashed(std::filesystem::current_path(error).generic_string());
  if (error) return resolved;
  while (!directory.empty() && directory.back() == '/') directory.pop_back();
  // Trailing slashes are cut and one is put back, so "C:/work" matches "c:/work/refs/a.txt" and
  // gives "./refs/a.txt", but does not match "C:/workshop/a.txt"; case is ignored.
  directory += "/";
  if (resolved.size() > directory.size() && EqualNoCase(resolved.substr(0, directory.size()), directory)) {
    return "./" + resolved.substr(directory.size());
  }
  return resolved;
}

}  // namespace corvant::optimizer
