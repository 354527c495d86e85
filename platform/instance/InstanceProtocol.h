#pragma once
// What passes over the instance socket. Every field is a netstring (its
// length in decimal, ":", its bytes, ","). A second start sends the header
// "CORVANT-INSTANCE/1", the request's message name and its arguments, then
// closes its sending side; the running program answers with one field and
// closes the connection, or closes it without an answer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::instance {

// What a second start asks: a message name (the registered window message
// of the program's instance check, say) and any arguments.
struct InstanceRequest {
  std::string message;
  std::vector<std::string> arguments;
};

// Requests and answers beyond this size are refused unread.
constexpr std::size_t kMaxExchangeSize = 64 * 1024;

std::string EncodeField(std::string_view field);
// Reads the fields one after another from the text; false for text that
// is not a whole number of well-formed fields.
bool DecodeFields(std::string_view text, std::vector<std::string>& fields);

std::string EncodeRequest(const InstanceRequest& request);
std::optional<InstanceRequest> DecodeRequest(std::string_view text);
std::string EncodeAnswer(std::string_view answer);
std::optional<std::string> DecodeAnswer(std::string_view text);

// The socket of a name in the folder: the name with anything but letters,
// digits, ".", "-" and "_" made "_", then ".sock". Empty when the path is
// too long for a local socket.
std::string SocketPath(const std::string& folder, const std::string& name);

// How a socket file found at the path stands.
enum class SocketFile { kMissing, kOurs, kRefused };
// kOurs for a socket of the calling user that no one else may open (no
// permission bits for group and others); kRefused (with the reason) for
// anything else found there: another user's socket, a socket open to
// others, a link, a file.
SocketFile CheckSocketFile(const std::string& path, std::string* error = nullptr);

}  // namespace corvant::instance
