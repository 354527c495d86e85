#include "core/help/HelpTopics.h"

#include <strings.h>

#include <cstdio>
#include <vector>

#include "foundation/types/ZWTextSplitter.h"
#include "platform/win32/PathName.h"
#include "platform/win32/StdioFile.h"
#include "platform/win32/TextBuffer.h"

namespace {

// One read takes at most this many characters; the rest of a longer line
// comes with the next read and counts as a line of its own.
constexpr int kReadSize = 1023;

// The non-empty fields of a line, cut at ";" and line ends.
std::vector<std::string> SplitFields(const std::string& line) {
  const CZWTextSplitter splitter(line.c_str(), ";\n", TRUE);
  std::vector<std::string> fields;
  for (int i = 0; i < splitter.GetCount(); ++i) fields.emplace_back(splitter.GetAt(i));
  return fields;
}

// A read in text mode: a carriage return before the line feed belongs to
// the line end, so map files written with either line end read alike.
std::string TextModeLine(const char* buffer) {
  std::string line(buffer);
  if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.erase(line.size() - 2, 1);
  return line;
}

}  // namespace

CHelpTopicData::CHelpTopicData(int id, const char* path, int popup)
    : m_nId(id), m_strPath(path ? path : ""), m_nType(popup ? 1 : 0) {}

void CHelpTopics::Load(const char* mapFile, const char* helpRoot) {
  m_strHelpRoot = helpRoot ? helpRoot : "";
  m_topics.clear();
  if (!mapFile || !*mapFile) return;
  const corvant::platform::StdioFile file = corvant::platform::OpenStdioFile(mapFile, "r");
  if (!file) return;
  char buffer[kReadSize];
  while (std::fgets(buffer, kReadSize, file.get())) {
    if (buffer[0] == '#' || buffer[0] == '\n') continue;
    AddLine(TextModeLine(buffer));
  }
}

CHelpTopicData* CHelpTopics::Find(int id) {
  auto found = m_topics.find(id);
  return found == m_topics.end() ? nullptr : &found->second;
}

void CHelpTopics::AddLine(const std::string& line) {
  std::vector<std::string> fields = SplitFields(line);
  if (fields.size() < 2) return;
  const int id = corvant::platform::LeadingInt(fields[0]);
  const bool popup = fields.size() > 2 && strcasecmp(fields[2].c_str(), "popup") == 0;
  m_topics.try_emplace(id, id, JoinToRoot(fields[1]).GetString(), popup ? 1 : 0);
}

CString CHelpTopics::JoinToRoot(const std::string& page) const {
  const std::string& root = m_strHelpRoot.str();
  if (root.empty()) return CString(page);
  const bool separated =
      corvant::platform::IsPathSeparator(root.back()) || corvant::platform::IsPathSeparator(page.front());
  return CString(separated ? root + page : root + "\\" + page);
}
