#pragma once
// A profile's contents in the fake server, every analysis filled, and the
// fixture that opens it through the template as the program does.

#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"

namespace corvant::app::testing {

// The fake's data of a profile with three simulation profiles (and one
// whose file is gone), an optimizer with a history of three entries, and
// sensitivity, Monte Carlo, smoke and parametric-plot data.
void FillProfile(corvant::server::fake::FakeData& data);

class ExchangeTest : public AppTest {
 protected:
  // Fills the fake's data and opens a profile; the manager of the open profile.
  CCorvantManager& OpenFilled();
  // Opens a profile on the fake's data as it is.
  CCorvantManager& OpenProfile();
  // The arguments of the calls of that name, in order.
  std::vector<std::vector<std::string>> ArgumentsOf(const std::string& call);
  int CountOf(const std::string& call) { return static_cast<int>(m_fake.CallsOf(call).size()); }
};

// A text of a server object, "<unset>" when its getter gives none.
template <class Object>
std::string TextOf(const Object& object, int (Object::*get)(std::string&) const) {
  std::string text = "<unset>";
  (object.*get)(text);
  return text;
}

}  // namespace corvant::app::testing
