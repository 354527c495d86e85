/*
 * Writes and reads the introspection XML that carries a dispatch interface over the bus.
 * Introspection emits each method's in arguments, result and out arguments as D-Bus types, plus
 * two annotations: the interface IID and a compact member description built by DescribeMember.
 * ParseIntrospection walks the XML token by token. ParseMember and ParseType turn those
 * descriptions back into MemberDescriptions and reject any type the bus cannot carry.
 */
#include "platform/com/dbus/BusDescription.h"

#include <QStringList>
#include <QXmlStreamReader>

#include "platform/com/dbus/BusNames.h"
#include "platform/com/dbus/BusValues.h"

namespace corvant::com::bus {

namespace {

constexpr const char* kIidAnnotation = "org.corvant.Iid";
constexpr const char* kDispatchAnnotation = "org.corvant.Dispatch";

QString Escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// "id=1;result=3;params=3:a,3:b": the types as VARTYPE numbers, an out
// parameter's with VT_BYREF.
QString DescribeMember(const MemberDescription& member) {
  QStringList params;
  for (const ParamDescription& param : member.params)
    params << QStringLiteral("%1:%2").arg(param.type).arg(QString::fromStdString(param.name));
  return QStringLiteral("id=%1;result=%2;params=%3").arg(member.id).arg(member.result).arg(params.join(','));
}

// Takes a decimal VARTYPE up to 0xFFFF. VT_EMPTY is accepted only as a result, and the only flag
// accepted is VT_BYREF, only on a parameter. So 16387 (VT_BYREF with VT_I4) passes as a parameter
// and fails as a result. Any type that remains must have a signature.
bool ParseType(const QString& text, bool parameter, VARTYPE* type) {
  bool ok = false;
  const uint value = text.toUInt(&ok, 10);
  if (!ok || value > 0xFFFF) return false;
  *type = static_cast<VARTYPE>(value);
  if (*type == VT_EMPTY) return !parameter;
  if ((*type & ~VT_TYPEMASK) != 0 && (!parameter || (*type & ~VT_TYPEMASK) != VT_BYREF)) return false;
  return !SignatureOf(*type).isEmpty();
}

bool ParseMember(const QString& name, const QString& text, MemberDescription* member) {
  const QStringList fields = text.split(';');
  // The description must have exactly three fields in this order; the offsets 3 and 7 below skip
  // "id=", "result=" and "params=".
  if (fields.size() != 3 || !fields[0].startsWith("id=") || !fields[1].startsWith("result=") ||
      !fields[2].startsWith("params="))
    return false;
  bool ok = false;
  member->id = fields[0].mid(3).toInt(&ok, 10);
  if (!ok || !ParseType(fields[1].mid(7), false, &member->result)) return false;
  member->name = name.toStdString();
  member->params.clear();
  const QString params = fields[2].mid(7);
  // An empty params field means no parameters; splitting it would give one empty entry, which has
  // no colon and would fail.
  if (params.isEmpty()) return true;
  for (const QString& entry : params.split(',')) {
    const qsizetype colon = entry.indexOf(':');
    ParamDescription param;
    // The type comes before the first colon and the name is the rest. An empty name is allowed,
    // but a nonempty one must be a name element, which also rejects any further colon.
    if (colon < 0 || !ParseType(entry.left(colon), true, &param.type)) return false;
    param.name = entry.mid(colon + 1).toStdString();
    if (!param.name.empty() && !IsNameElement(param.name)) return false;
    member->params.push_back(std::move(param));
  }
  return true;
}

// Gives the value of the annotation with that name and an empty string for any other, so an
// annotation whose value is empty counts as absent.
QString AnnotationOf(QXmlStreamReader& xml, const char* name) {
  const auto attributes = xml.attributes();
  return attributes.value("name") == QLatin1String(name) ? attributes.value("value").toString() : QString();
}

}  // namespace

bool Carried(const MemberDescription& member) {
  // VT_EMPTY means no result and needs no signature; SignatureOf ignores VT_BYREF, so out
  // parameters are judged by their base type.
  if (member.result != VT_EMPTY && SignatureOf(member.result).isEmpty()) return false;
  for (const ParamDescription& param : member.params)
    if (SignatureOf(param.type).isEmpty()) return false;
  return true;
}

QString Introspection(const QString& interfaceName, const IID& iid, const std::vector<MemberDescription>& members) {
  QString xml = QStringLiteral("<interface name=\"%1\">\n").arg(interfaceName);
  xml += QStringLiteral("  <annotation name=\"%1\" value=\"%2\"/>\n")
             .arg(QLatin1String(kIidAnnotation), QString::fromStdString(GuidToString(iid)));
  for (const MemberDescription& member : members) {
    xml += QStringLiteral("  <method name=\"%1\">\n").arg(Escaped(member.name));
    xml += QStringLiteral("    <annotation name=\"%1\" value=\"%2\"/>\n")
               .arg(QLatin1String(kDispatchAnnotation), DescribeMember(member).toHtmlEscaped());
    // The arguments are listed in the order the reply sends them: in parameters, then the result,
    // then out parameters, each with its base type's signature.
    for (const ParamDescription& param : member.params)
      if (!(param.type & VT_BYREF))
        xml += QStringLiteral("    <arg name=\"%1\" type=\"%2\" direction=\"in\"/>\n")
                   .arg(Escaped(param.name), SignatureOf(param.type));
    if (member.result != VT_EMPTY)
      xml += QStringLiteral("    <arg name=\"result\" type=\"%1\" direction=\"out\"/>\n").arg(SignatureOf(member.result));
    for (const ParamDescription& param : member.params)
      if (param.type & VT_BYREF)
        xml += QStringLiteral("    <arg name=\"%1\" type=\"%2\" direction=\"out\"/>\n")
                   .arg(Escaped(param.name), SignatureOf(param.type));
    xml += QStringLiteral("  </method>\n");
  }
  return xml + QStringLiteral("</interface>\n");
}

// A linear search: with duplicate DISPIDs the first member listed wins, and an unknown DISPID
// gives nullptr.
const MemberDescription* RemoteInterface::Find(DISPID id) const {
  for (const MemberDescription& member : members)
    if (member.id == id) return &member;
  return nullptr;
}

bool ParseIntrospection(const QString& text, RemoteInterface* remote, QString* problem) {
  QXmlStreamReader xml(text);
  RemoteInterface current;
  bool described = false;  // the current interface carries an IID
  QString method;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // An interface is returned at its end tag only if an IID annotation was seen. An interface
    // without one is dropped when the next interface start resets current.
    if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("interface") && described) {
      *remote = std::move(current);
      return true;
    }
    // Leaving a method clears its name, so a dispatch annotation outside any method fails below.
    if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("method")) method.clear();
    if (token != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("interface")) {
      current = RemoteInterface{xml.attributes().value("name").toString(), IID_NULL, {}};
      described = false;
      method.clear();
    } else if (xml.name() == QLatin1String("method")) {
      method = xml.attributes().value("name").toString();
    } else if (xml.name() == QLatin1String("annotation")) {
      if (const QString iid = AnnotationOf(xml, kIidAnnotation); !iid.isEmpty()) {
        auto parsed = ParseGuid(iid.toStdString());
        if (!parsed) {
          *problem = QStringLiteral("the interface %1 has a malformed IID").arg(current.name);
          return false;
        }
        current.iid = *parsed;
        described = true;
      } else if (const QString member = AnnotationOf(xml, kDispatchAnnotation); !member.isEmpty()) {
        MemberDescription description;
        if (method.isEmpty() || !ParseMember(method, member, &description)) {
          *problem = QStringLiteral("the method %1 of %2 is described wrongly").arg(method, current.name);
          return false;
        }
        current.members.push_back(std::move(description));
      }
    }
  }
  *problem = xml.hasError() ? QStringLiteral("the description is not well-formed: %1").arg(xml.errorString())
                            : QStringLiteral("the object describes no dispatch interface");
  return false;
}

}  // namespace corvant::com::bus
