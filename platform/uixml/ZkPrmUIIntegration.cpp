#include "platform/uixml/ZkPrmUIIntegration.h"

#include <QXmlStreamReader>

namespace zk {

bool CZkPrmUIIntegration::LoadCommandTexts(std::string_view xml, std::string* error) {
  QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  std::map<UINT, Texts> read;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QStringLiteral("command")) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    bool numeric = false;
    const uint id = attributes.value("id").toUInt(&numeric);
    if (!numeric || id == 0) {
      reader.raiseError(QStringLiteral("a command needs a numeric id"));
      break;
    }
    Texts& texts = read[id];
    if (attributes.hasAttribute("tooltip")) {
      texts.tooltip = attributes.value("tooltip").toString().toStdString();
      texts.hasTooltip = true;
    }
    if (attributes.hasAttribute("status")) {
      texts.status = attributes.value("status").toString().toStdString();
      texts.hasStatus = true;
    }
  }
  if (reader.hasError()) {
    if (error) *error = "line " + std::to_string(reader.lineNumber()) + ": " + reader.errorString().toStdString();
    return false;
  }
  for (auto& [id, texts] : read) m_texts[id] = std::move(texts);
  return true;
}

const char* CZkPrmUIIntegration::GetToolTipMassage(UINT nCmdId) const {
  auto found = m_texts.find(nCmdId);
  return found != m_texts.end() && found->second.hasTooltip ? found->second.tooltip.c_str() : nullptr;
}

const char* CZkPrmUIIntegration::GetStatusMsg(UINT nCmdId) const {
  auto found = m_texts.find(nCmdId);
  return found != m_texts.end() && found->second.hasStatus ? found->second.status.c_str() : nullptr;
}

}  // namespace zk
