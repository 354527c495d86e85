// The description of a dispatch interface in the introspection data, as the
// served side writes it and a client of another program reads it back.

#include <gtest/gtest.h>

#include "platform/com/dbus/BusDescription.h"
#include "platform/com/tests/FakeServer.h"

namespace corvant::com::testing {
namespace {

// Descriptions of all of FakeInterface's members in their declared order: the expected side of the
// round trip and the input of every case.
std::vector<MemberDescription> FakeMembers() {
  std::vector<MemberDescription> members;
  for (const DispatchMember& member : FakeInterface().Members()) members.push_back(member.description);
  return members;
}

// The data as a client gets it: the interface inside a node among Qt's own.
QString Node(const QString& interfaces) {
  // Puts the Peer interface ahead of ours, so the parser has to pick out our interface among
  // others. A foreign interface on its own is refused, as the first failure case shows.
  return QStringLiteral("<!DOCTYPE node><node>\n<interface name=\"org.freedesktop.DBus.Peer\">"
                        "<method name=\"Ping\"/></interface>\n") +
         interfaces + QStringLiteral("</node>\n");
}

TEST(BusDescription, EveryMemberComesBackWithItsDispidTypesAndNamesInDeclaredOrder) {
  const QString xml = Node(bus::Introspection("org.corvant.Tests.IFake", IID_IFake, FakeMembers()));
  bus::RemoteInterface remote;
  QString problem;
  // Parsing what Introspection wrote must give back the name and IID. The problem text explains
  // any failure.
  ASSERT_TRUE(bus::ParseIntrospection(xml, &remote, &problem)) << problem.toStdString();
  EXPECT_EQ(remote.name, "org.corvant.Tests.IFake");
  EXPECT_EQ(remote.iid, IID_IFake);
  const std::vector<MemberDescription> expected = FakeMembers();
  ASSERT_EQ(remote.members.size(), expected.size());
  // Compared index by index, so any reordering of members or parameters also fails.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(remote.members[i].id, expected[i].id);
    EXPECT_EQ(remote.members[i].name, expected[i].name);
    EXPECT_EQ(remote.members[i].result, expected[i].result) << expected[i].name;
    ASSERT_EQ(remote.members[i].params.size(), expected[i].params.size()) << expected[i].name;
    for (size_t p = 0; p < expected[i].params.size(); ++p) {
      EXPECT_EQ(remote.members[i].params[p].type, expected[i].params[p].type) << expected[i].name;
      EXPECT_EQ(remote.members[i].params[p].name, expected[i].params[p].name) << expected[i].name;
    }
  }
  // Describe keeps its out text after the in arguments it follows.
  const MemberDescription* describe = remote.Find(kDescribe);
  ASSERT_NE(describe, nullptr);
  EXPECT_EQ(describe->params.back().type, VT_BYREF | VT_BSTR);
}

TEST(BusDescription, DescriptionsThatCannotBeTrustedAreRefused) {
  const QString good = bus::Introspection("org.corvant.Tests.IFake", IID_IFake, FakeMembers());
  struct Case {
    const char* what;
    QString xml;
  };
  // Each case changes one detail of the good text by replacement. The pattern must occur in that
  // text; otherwise the case would parse the good text unchanged, and its refusal would fail.
  auto replaced = [&](const char* from, const char* to) { return Node(QString(good).replace(from, to)); };
  const Case cases[] = {
      {"no interface of ours", Node("<interface name=\"a.B\"><method name=\"X\"/></interface>")},
      {"a malformed IID", replaced("{5A0D9C2E", "{5A0D9C2")},
      {"a member without its id", replaced("id=1;", "")},
      {"a type the bus does not carry", replaced("result=3;params=3:a", "result=9;params=3:a")},
      {"a by-value type with flags", replaced("params=3:a", "params=8195:a")},
      {"an empty parameter type", replaced("params=3:a", "params=0:a")},
      {"a parameter name with a blank", replaced("3:a,3:b", "3:a b,3:b")},
      {"text that is not XML", QStringLiteral("<node><interface name=\"x\"><annotation")},
  };
  // Each refusal must also give a reason.
  for (const Case& c : cases) {
    bus::RemoteInterface remote;
    QString problem;
    EXPECT_FALSE(bus::ParseIntrospection(c.xml, &remote, &problem)) << c.what;
    EXPECT_FALSE(problem.isEmpty()) << c.what;
  }
}

}  // namespace
}  // namespace corvant::com::testing
