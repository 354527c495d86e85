/*
 * Tests exporting the fake served class on a private D-Bus session bus, with every call made by
 * dbus-send in a separate process and checked through its printed reply. SetUp starts the bus,
 * registers the class factory and starts the export from the fake type library; TearDown stops the
 * export before the bus. The tests cover argument conversion, the order of results and out
 * parameters, dispatch errors as D-Bus error names, the introspection XML, a call served during a
 * modal loop, the busy state and a revoked class. Two fixture-less tests check that the program
 * copes when no bus can be had.
 */
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <optional>
#include <string>

#include "platform/com/apartment/OleApp.h"
#include "platform/com/dbus/BusNames.h"
#include "platform/com/dbus/DBusExport.h"
#include "platform/com/tests/ComFixture.h"
#include "platform/com/tests/FakeServer.h"
#include "platform/com/tests/PrivateBus.h"
#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/Thread.h"

namespace corvant::com::testing {
namespace {

using corvant::testing::ProcessUntil;
using corvant::testing::TestApplication;

// The fake served class exported on a private session bus; calls come from
// dbus-send, another process.
class DBusExportTest : public ComTest {
 protected:
  // Skipped, not failed, when PrivateBus reports itself unavailable; each step is asserted, so a
  // later step never runs after an earlier one failed.
  void SetUp() override {
    if (!PrivateBus::Available()) GTEST_SKIP() << PrivateBus::kMissing;
    ASSERT_TRUE(bus_.Start());
    ASSERT_TRUE(factory_.Register());
    ASSERT_TRUE(export_.Start(FakeTypeLibrary()));
  }
  // The ping hook is cleared because the modal-loop test's lambda captures that test's locals by
  // reference, and the static hook would otherwise dangle into later tests.
  void TearDown() override {
    export_.Stop();
    FakeObject::s_onPing = nullptr;
    bus_.Stop();
  }

  // Starts dbus-send on the fake object.
  void StartCall(QProcess& client, const QString& method, const QStringList& args) {
    // Unlike Call, this only starts the client, so the test can run its own loop meanwhile and
    // gather the reply later with Collect.
    bus_.StartSend(client, QStringList{"--dest=org.corvant.Corvant", "/org/corvant/Corvant/FakeObject", method} + args);
  }
  static BusReply Collect(QProcess& client) { return PrivateBus::Collect(client); }
  // Takes a fully qualified member, so it can also reach Introspectable or an interface the object
  // lacks; Member adds the fake interface's prefix.
  BusReply Call(const QString& method, const QStringList& args = {}) {
    return bus_.Send(QStringList{"--dest=org.corvant.Corvant", "/org/corvant/Corvant/FakeObject", method} + args);
  }
  BusReply Member(const QString& name, const QStringList& args = {}) {
    return Call("org.corvant.Corvant.IFake." + name, args);
  }

  PrivateBus bus_;
  // Registered in SetUp; one test revokes it to leave the exported object with no class to create.
  COleObjectFactory factory_{CLSID_Fake, &NewObject<FakeObject>, FALSE, kFakeProgId};
  DBusExport export_;
};

TEST_F(DBusExportTest, MembersAreMethodsWithTheirResults) {
  BusReply sum = Member("Add", {"int32:2", "int32:40"});
  EXPECT_EQ(sum.exitCode, 0) << sum.output.toStdString();
  // dbus-send prints each value as its type then its value: 2 + 40 comes back as "int32 42".
  EXPECT_TRUE(sum.output.contains("int32 42")) << sum.output.toStdString();

  // The same UTF-8 bytes must come back after "echo: ", so the text survives conversion in both
  // directions.
  BusReply echo = Member("Echo", {QString::fromUtf8("string:gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80")});
  EXPECT_TRUE(echo.output.contains(QString::fromUtf8("string \"echo: gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\"")))
      << echo.output.toStdString();

  // The result first, then the out parameter.
  BusReply status = Member("Status");
  // Status returns 0 and writes 7 through its pointer, so the reply lists "int32 0" before "int32
  // 7".
  EXPECT_TRUE(status.output.contains(QRegularExpression("int32 0\\s+int32 7"))) << status.output.toStdString();

  BusReply described = Member("Describe", {"double:2.5", "boolean:true", "variant:int32:3"});
  // Describe(2.5, true, 3) answers !flag, which is false, and writes "2.5 yes 3" through its text
  // parameter.
  EXPECT_TRUE(described.output.contains(QRegularExpression("boolean false\\s+string \"2.5 yes 3\""))) << described.output.toStdString();

  // The dispatch layer converts what the caller sends to the declared type.
  BusReply half = Member("Half", {"int32:9"});
  // The int32 9 is narrowed to the declared short, and 9 / 2 truncates to 4, which is sent back as
  // int16.
  EXPECT_TRUE(half.output.contains("int16 4")) << half.output.toStdString();
}

TEST_F(DBusExportTest, BadCallsAreRefusedByTheDispatchLayer) {
  struct Case {
    QString member;
    QStringList args;
    QString error;
  };
  // Argument positions in these messages count from 1. Status declares only an out parameter, so
  // any in argument is reported as the wrong type, not as a wrong count. 40000 exceeds a short's
  // 32767. The array case checks only the prefix of its message, and Fail's exception text reaches
  // the caller as the error message.
  const Case cases[] = {
      {"Add", {"int32:1"}, "org.freedesktop.DBus.Error.InvalidArgs: wrong number of arguments"},
      {"Add", {"int32:1", "int32:2", "int32:3"}, "org.freedesktop.DBus.Error.InvalidArgs: wrong number of arguments"},
      {"Add", {"string:one", "int32:2"}, "org.freedesktop.DBus.Error.InvalidArgs: argument 1 has the wrong type"},
      {"Add", {"int32:1", "string:two"}, "org.freedesktop.DBus.Error.InvalidArgs: argument 2 has the wrong type"},
      {"Status", {"int32:1"}, "org.freedesktop.DBus.Error.InvalidArgs: argument 1 has the wrong type"},
      {"Half", {"int32:40000"}, "org.freedesktop.DBus.Error.InvalidArgs: argument 1 is out of range"},
      {"Add", {"array:int32:1,2", "int32:2"}, "org.freedesktop.DBus.Error.InvalidArgs: argument 1:"},
      {"Fail", {}, "org.corvant.Corvant.Error.Exception: the fake failed"},
      {"Nothing", {}, "org.freedesktop.DBus.Error.UnknownMethod"},
  };
  for (const Case& c : cases) {
    BusReply reply = Member(c.member, c.args);
    EXPECT_NE(reply.exitCode, 0) << c.member.toStdString();
    EXPECT_TRUE(reply.output.contains(c.error)) << c.member.toStdString() << ": " << reply.output.toStdString();
  }
  // A member asked for through an interface the object does not have is refused; the Add that
  // follows (1 + 2 = 3) shows the export still serves afterwards.
  BusReply wrongInterface = Call("org.corvant.Corvant.IOther.Add", {"int32:1", "int32:2"});
  EXPECT_NE(wrongInterface.exitCode, 0);
  BusReply still = Member("Add", {"int32:1", "int32:2"});
  EXPECT_TRUE(still.output.contains("int32 3")) << still.output.toStdString();
}

TEST_F(DBusExportTest, TheObjectDescribesItsInterface) {
  BusReply xml = Call("org.freedesktop.DBus.Introspectable.Introspect");
  ASSERT_EQ(xml.exitCode, 0) << xml.output.toStdString();
  // The signature letters follow the C++ types: i for LONG, n for short, s for text and v for
  // VARIANT. A return value appears as the out argument "result", and pointer parameters appear as
  // out arguments under their own names, which is why "text" appears both as an in argument (Echo)
  // and as an out argument (Describe).
  for (const char* part : {"<interface name=\"org.corvant.Corvant.IFake\">", "<method name=\"Add\">",
                           "<arg name=\"a\" type=\"i\" direction=\"in\"/>", "<arg name=\"result\" type=\"i\" direction=\"out\"/>",
                           "<arg name=\"status\" type=\"i\" direction=\"out\"/>", "<arg name=\"value\" type=\"n\" direction=\"in\"/>",
                           "<arg name=\"text\" type=\"s\" direction=\"in\"/>", "<arg name=\"any\" type=\"v\" direction=\"in\"/>",
                           "<arg name=\"text\" type=\"s\" direction=\"out\"/>"})
    EXPECT_TRUE(xml.output.contains(part)) << part;
}

TEST_F(DBusExportTest, ACallArrivesWhileTheUserInterfaceThreadSitsInAModalLoop) {
  bool inModalLoop = false;
  DWORD servedOn = 0;
  FakeObject::s_onPing = [&] {
    inModalLoop = mfc::HasModalLoop();
    servedOn = GetCurrentThreadId();
  };
  CWnd dialog;
  // A message-only window is enough for a modal loop. The client's finished signal ends the loop
  // with IDOK, and the 30 s single-shot timer ends it with IDCANCEL, so a lost call cannot hang
  // the test.
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "modal", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  QProcess client;
  QObject::connect(&client, &QProcess::finished, [&] { dialog.EndModalLoop(IDOK); });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] { dialog.EndModalLoop(IDCANCEL); });
  limit.start(30000);
  StartCall(client, "org.corvant.Corvant.IFake.Ping", {});
  // IDOK shows that the client finished before the time limit. The hook's two values show that the
  // call was served inside the modal loop and on this test thread.
  EXPECT_EQ(dialog.RunModalLoop(0), IDOK);
  BusReply reply = Collect(client);
  EXPECT_TRUE(reply.output.contains("int32 1")) << reply.output.toStdString();
  EXPECT_TRUE(inModalLoop);
  EXPECT_EQ(servedOn, GetCurrentThreadId());
  dialog.DestroyWindow();
}

TEST_F(DBusExportTest, ABusyProgramSaysSo) {
  ASSERT_TRUE(AfxOleInit());
  // While the message filter is busy, the export answers with the Busy error instead of calling
  // Ping. After EndBusyState, the same call returns 1.
  AfxOleGetMessageFilter()->BeginBusyState();
  BusReply busy = Member("Ping");
  EXPECT_TRUE(busy.output.contains("org.corvant.Corvant.Error.Busy")) << busy.output.toStdString();
  AfxOleGetMessageFilter()->EndBusyState();
  EXPECT_TRUE(Member("Ping").output.contains("int32 1"));
  // The filter is removed, and the extra initialization is undone, before the fixture's destructor
  // makes its own CoUninitialize call.
  AfxOleSetMessageFilter(nullptr);
  CoUninitialize();
}

TEST_F(DBusExportTest, AClassNobodyServesFailsCleanly) {
  factory_.Revoke();
  BusReply reply = Member("Ping");
  // The export keeps running with the factory revoked; the call fails with Failed, and the status
  // from the failed creation is shown in hex.
  EXPECT_TRUE(reply.output.contains("org.freedesktop.DBus.Error.Failed: the object is not available (0x80040154)"))
      << reply.output.toStdString();
}

TEST(DBusExportWithoutBusTest, TheProgramRunsOnWithoutTheExport) {
  TestApplication();
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir runtime;
  // An empty session address and an empty runtime directory leave no bus to be found there; later,
  // an address naming a socket that does not exist fails too.
  platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
  platform::SetEnv("XDG_RUNTIME_DIR", runtime.Path().string());
  DBusExport withoutApartment;
  // Start fails when the thread has no apartment, and the test shows it returns false instead of
  // ending the program.
  EXPECT_FALSE(withoutApartment.Start(FakeTypeLibrary()));
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  DBusExport exported;
  EXPECT_FALSE(exported.Start(FakeTypeLibrary()));
  EXPECT_FALSE(exported.IsActive());
  platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtime / "nothing").string());
  EXPECT_FALSE(exported.Start(FakeTypeLibrary()));
  CoUninitialize();
}

// Without a session bus, the toolkit's accessibility bridge and its search
// for a desktop menu bar are kept from having libdbus start a bus that would
// outlive the program; a session with a bus keeps both, and an accessibility
// bus the user named stays.
TEST(DBusExportWithoutBusTest, TheToolkitLaunchesNoBusWhereTheSessionHasNone) {
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir runtime;
  struct Case {
    const char* what;
    const char* address;
    std::optional<std::string> named;
    std::optional<std::string> after;
    bool menusInTheWindow;
  };
  // In the "after" column, nullopt means the variable must be unset. With no bus, the
  // accessibility address becomes "disabled:" and menus stay in the window; an address the user
  // named is left as it is.
  const Case cases[] = {
      {"no bus", "", std::nullopt, "disabled:", true},
      {"a bus", "unix:path=/run/user/1/bus", std::nullopt, std::nullopt, false},
      {"no bus, an accessibility bus named", "", "unix:path=/tmp/a11y", "unix:path=/tmp/a11y", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", c.address);
    platform::SetEnv("XDG_RUNTIME_DIR", runtime.Path().string());
    if (c.named) {
      platform::SetEnv("AT_SPI_BUS_ADDRESS", *c.named);
    } else {
      platform::UnsetEnv("AT_SPI_BUS_ADDRESS");
    }
    // The attribute is reset before each case, so each result comes from this call alone.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
    bus::KeepTheToolkitFromLaunchingABus();
    EXPECT_EQ(platform::GetEnv("AT_SPI_BUS_ADDRESS"), c.after);
    EXPECT_EQ(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar), c.menusInTheWindow);
  }
  // The attribute is process-wide, so it is reset so that it does not leak into later tests.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
}

}  // namespace
}  // namespace corvant::com::testing
