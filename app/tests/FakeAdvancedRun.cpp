/*
 * Serves a COM automation object under the advanced-run client's ProgID while a
 * FakeAdvancedRunServer exists, and routes every call on it to that server. The server's
 * constructor publishes itself in g_current and registers the class factory; each object made
 * through the factory counts itself in made and alive. Each dispatch member goes through Answer,
 * which records the call as text, throws for members listed in failing, and otherwise returns the
 * set result or 0. The destructor unregisters the factory before clearing g_current, and an object
 * released after that no longer touches the counts.
 */
#include "app/tests/FakeAdvancedRun.h"

#include <algorithm>
#include <stdexcept>

#include "app/com/TevraAdvancedRunClient.h"
#include "platform/com/activation/OleObjectFactory.h"
#include "platform/com/dispatch/DispatchMethod.h"

namespace corvant::app::testing {
namespace {

constexpr CLSID kFakeClsid = com::GuidLiteral("{6D2B5A10-3C4E-4F7A-9B81-2E5C7D9A1F34}");
constexpr IID kFakeIid = com::GuidLiteral("{6D2B5A11-3C4E-4F7A-9B81-2E5C7D9A1F34}");

// The one live server: objects read it on every call, so a server must exist before any object is
// made.
FakeAdvancedRunServer* g_current = nullptr;

class FakeAdvancedRunObject : public com::AutomationObject {
 public:
  FakeAdvancedRunObject() {
    EnableAutomation();
    ++g_current->made;
    ++g_current->alive;
  }
  ~FakeAdvancedRunObject() override {
    if (g_current) --g_current->alive;
  }

  long OpenTroubleshoot(const char* folder, const char* file, const char* measurement) {
    return Answer("OpenTroubleshoot", {folder, file, measurement});
  }
  long Disconnect() { return Answer("Disconnect", {}); }
  long ShowTraces(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
                  short mode) {
    return Answer("ShowTraces", {a, b, c, d, e, f, std::to_string(mode)});
  }
  long ShowPlot(const char* file, const char* trace, short flag, const char* runs) {
    return Answer("ShowPlot", {file, trace, std::to_string(flag), runs});
  }
  // Any result set for "LastProblem" is ignored; the answer is always the server's problem text.
  std::string LastProblem() {
    Answer("LastProblem", {});
    return g_current->problem;
  }
  long RunEnded(const char* reason) { return Answer("RunEnded", {reason}); }

 protected:
  // Dispatch IDs 3 to 8 with their parameter names; the table is static, so it is built once and
  // shared by all objects.
  const com::DispatchInterface& GetDispatchInterface() const override {
    static const com::DispatchInterface members(
        "IFakeAdvancedRun", kFakeIid,
        {
            com::DispMethod<&FakeAdvancedRunObject::OpenTroubleshoot>(3, "OpenTroubleshoot", "a", "b", "c"),
            com::DispMethod<&FakeAdvancedRunObject::Disconnect>(4, "Disconnect"),
            com::DispMethod<&FakeAdvancedRunObject::ShowTraces>(5, "ShowTraces", "a", "b", "c", "d", "e", "f",
                                                                "mode"),
            com::DispMethod<&FakeAdvancedRunObject::ShowPlot>(6, "ShowPlot", "a", "b", "flag", "c"),
            com::DispMethod<&FakeAdvancedRunObject::LastProblem>(7, "LastProblem"),
            com::DispMethod<&FakeAdvancedRunObject::RunEnded>(8, "RunEnded", "reason"),
        });
    return members;
  }

 private:
  // The call is recorded before the failure check, so a failing call still shows in calls:
  // ShowPlot("f", "t", 1, "r") is recorded as "ShowPlot(f, t, 1, r)".
  long Answer(const std::string& member, const std::vector<std::string>& arguments) {
    std::string call = member + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) call += (i ? ", " : "") + arguments[i];
    g_current->calls.push_back(call + ")");
    const std::vector<std::string>& failing = g_current->failing;
    if (std::find(failing.begin(), failing.end(), member) != failing.end()) throw std::runtime_error("fake failure");
    auto result = g_current->results.find(member);
    return result == g_current->results.end() ? 0 : result->second;
  }
};

}  // namespace

FakeAdvancedRunServer::FakeAdvancedRunServer() {
  // Set before the factory exists, so any object the factory makes already finds this server.
  g_current = this;
  factory_ = std::make_unique<COleObjectFactory>(kFakeClsid, &com::NewObject<FakeAdvancedRunObject>, FALSE,
                                                 CTevraAdvancedRunClient::kProgId);
  factory_->UpdateRegistry(TRUE);
  factory_->Register();
}

FakeAdvancedRunServer::~FakeAdvancedRunServer() {
  factory_->UpdateRegistry(FALSE);
  factory_.reset();
  // Cleared last, after the factory is gone, so objects still held afterward skip the alive count
  // in their destructor.
  g_current = nullptr;
}

FakeAdvancedRunServer* FakeAdvancedRunServer::Current() { return g_current; }

}  // namespace corvant::app::testing
