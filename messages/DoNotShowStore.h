#pragma once
// The stored answers of suppressible messages, kept in the application's
// profile under the section "Donot Show Dialog".

#include <string>

namespace corvant::messages {

// The stored value of the key, "" when there is none.
std::string ReadDoNotShowValue(const std::string& key);
void WriteDoNotShowValue(const std::string& key, const std::string& value);

}  // namespace corvant::messages
