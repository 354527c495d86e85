/*
 * Reads an XML message catalog into a map from message number to entry, and describes the first
 * problem it finds in a CatalogFileProblem. ReadCatalogFile resets the problem, opens the file and
 * hands a QXmlStreamReader to Reader. Reader's Catalog checks the root element and its prefix,
 * then calls Message for each <message> child. Message parses the number and type attributes and
 * the <text> and <help> children, then inserts the entry. Each failure goes through Fail, which
 * records kInvalid with the reader's current line; only a prefix mismatch records kWrongPrefix and
 * the file's prefix instead. Entries inserted before a failure stay in the map.
 */
#include "platform/msglib/CatalogFile.h"

#include <QFile>
#include <QXmlStreamReader>

#include <limits>

namespace {

// The match is exact and case-sensitive. On an unknown word, type is left untouched.
bool ParseType(const QString& word, xmr_msg_type& type) {
  static const std::pair<const char*, xmr_msg_type> kTypes[] = {
      {"error", XMR_MSG_ERROR},       {"warning", XMR_MSG_WARNING}, {"information", XMR_MSG_INFO},
      {"question", XMR_MSG_QUESTION}, {"plain", XMR_MSG_PLAIN},
  };
  for (const auto& [name, value] : kTypes) {
    if (word == QLatin1String(name)) {
      type = value;
      return true;
    }
  }
  return false;
}

bool ParseNumber(const QString& text, unsigned long& number) {
  bool ok = false;
  qulonglong value = text.toULongLong(&ok, 10);
  // Accepts only decimal values from 1 to 4294967295, so "2002" gives 2002. "0", "4294967296",
  // empty text and "+5" (which toULongLong would accept) are all rejected.
  if (!ok || value == 0 || value > std::numeric_limits<std::uint32_t>::max() || text.startsWith('+')) return false;
  number = static_cast<unsigned long>(value);
  return true;
}

class Reader {
 public:
  Reader(QXmlStreamReader& xml, CatalogFileProblem& problem) : xml_(xml), problem_(problem) {}

  bool Catalog(const std::string& prefix, std::map<unsigned long, YbCatalogEntry>& entries) {
    if (!xml_.readNextStartElement()) return Fail("the file holds no <catalog> element");
    if (xml_.name() != QLatin1String("catalog")) return Fail("the root element is not <catalog>");
    std::string filePrefix = xml_.attributes().value("prefix").toString().toStdString();
    if (filePrefix.empty()) return Fail("the <catalog> element has no prefix");
    // A prefix mismatch bypasses Fail, so line stays 0 and detail stays empty.
    if (filePrefix != prefix) {
      problem_.kind = CatalogFileProblem::kWrongPrefix;
      problem_.filePrefix = filePrefix;
      return false;
    }
    while (xml_.readNextStartElement()) {
      if (xml_.name() != QLatin1String("message")) return Fail("unexpected element <" + Name() + ">");
      if (!Message(entries)) return false;
    }
    // The loop also ends on an XML error, and hasError tells that apart from a normal </catalog>.
    return !xml_.hasError() || Fail(xml_.errorString().toStdString());
  }

 private:
  bool Message(std::map<unsigned long, YbCatalogEntry>& entries) {
    unsigned long number = 0;
    QString numberText = xml_.attributes().value("number").toString();
    if (!ParseNumber(numberText, number)) {
      return Fail("the message number \"" + numberText.toStdString() + "\" is not a whole number from 1 to 4294967295");
    }
    YbCatalogEntry entry;
    QString typeWord = xml_.attributes().value("type").toString();
    if (!ParseType(typeWord, entry.type)) {
      return Fail("message " + std::to_string(number) + " has the unknown type \"" + typeWord.toStdString() + "\"");
    }
    bool hasText = false;
    // Only the first <text> is taken. A <help> is accepted while extHelp is still empty, so a
    // second <help> is allowed if the first one trims to nothing.
    while (xml_.readNextStartElement()) {
      if (xml_.name() == QLatin1String("text") && !hasText) {
        // readElementText consumes up to the closing tag, so the loop resumes at the next sibling.
        // The text keeps its blanks, while help is trimmed.
        entry.text = xml_.readElementText().toStdString();
        hasText = true;
      } else if (xml_.name() == QLatin1String("help") && entry.extHelp.empty()) {
        entry.extHelp = xml_.readElementText().trimmed().toStdString();
      } else {
        return Fail("message " + std::to_string(number) + " holds an unexpected or repeated <" + Name() + ">");
      }
    }
    // An error inside a message also ends the loop above.
    if (xml_.hasError()) return Fail(xml_.errorString().toStdString());
    if (!hasText) return Fail("message " + std::to_string(number) + " has no <text>");
    // On a repeated number, emplace keeps the first entry and the file is rejected.
    if (!entries.emplace(number, std::move(entry)).second) {
      return Fail("message " + std::to_string(number) + " is defined twice");
    }
    return true;
  }

  std::string Name() const { return xml_.name().toString().toStdString(); }

  bool Fail(const std::string& detail) {
    problem_.kind = CatalogFileProblem::kInvalid;
    // This is the line where the reader stands when the problem is noticed, which can be past the
    // offending element.
    problem_.line = static_cast<long>(xml_.lineNumber());
    problem_.detail = detail;
    return false;
  }

  QXmlStreamReader& xml_;
  CatalogFileProblem& problem_;
};

}  // namespace

bool ReadCatalogFile(const std::string& path, const std::string& prefix,
                     std::map<unsigned long, YbCatalogEntry>& entries, CatalogFileProblem& problem) {
  // Clears any earlier problem so that no stale field survives a new read.
  problem = {};
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    problem.kind = CatalogFileProblem::kCannotOpen;
    return false;
  }
  QXmlStreamReader xml(&file);
  return Reader(xml, problem).Catalog(prefix, entries);
}
