#pragma once
// The help-topic map: numeric help ids of windows and commands to the pages
// that explain them, read from a plain text file of "id;path[;popup]" lines.

#include <map>
#include <string>

#include "platform/mfc/String.h"

class CHelpTopicData {
 public:
  // A null path is taken as empty; popup is non-zero for a popup topic.
  CHelpTopicData(int id, const char* path, int popup);
  virtual ~CHelpTopicData() = default;

  int m_nId;
  // The page's address, already joined with the help folder.
  CString m_strPath;
  // 1 for a topic shown in the popup dialog, else 0.
  int m_nType;
};

class CHelpTopics {
 public:
  CHelpTopics() = default;
  virtual ~CHelpTopics() = default;

  // Replaces the whole map with the topics of mapFile, their paths joined to
  // helpRoot; null arguments count as empty. An empty name or a file that
  // cannot be read leaves the map empty, silently.
  void Load(const char* mapFile, const char* helpRoot);
  // The topic of that id, or null; valid until the next Load.
  CHelpTopicData* Find(int id);

 private:
  void AddLine(const std::string& line);
  CString JoinToRoot(const std::string& page) const;

  CString m_strHelpRoot;
  std::map<int, CHelpTopicData> m_topics;
};
