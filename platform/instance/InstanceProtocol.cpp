/*
 * Turns requests and answers into netstring text and back, and finds and checks the socket file
 * that both sides use. EncodeRequest writes the header first, then the message and each argument,
 * all through EncodeField. DecodeRequest reads every field with DecodeFields and accepts the
 * result only when the header matches and a message follows. An answer is exactly one field.
 * Client and server both call SocketPath and CheckSocketFile before they connect or bind, so they
 * agree on the file and refuse one that is not the user's own.
 */
#include "platform/instance/InstanceProtocol.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace corvant::instance {

namespace {

constexpr const char* kHeader = "CORVANT-INSTANCE/1";

}  // namespace

std::string EncodeField(std::string_view field) {
  return std::to_string(field.size()) + ":" + std::string(field) + ",";
}

bool DecodeFields(std::string_view text, std::vector<std::string>& fields) {
  std::vector<std::string> read;
  while (!text.empty()) {
    const std::size_t colon = text.find(':');
    // Allowing at most ten length digits keeps from_chars on a short number. A missing colon, or a
    // colon with no digits before it, is malformed.
    if (colon == std::string_view::npos || colon == 0 || colon > 10) return false;
    std::size_t length = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + colon, length);
    // Refuses digits followed by other characters, a length too big for size_t, and leading zeros
    // such as "02". "0:," is still allowed.
    if (status != std::errc() || end != text.data() + colon || (colon > 1 && text[0] == '0')) return false;
    // The first test keeps the field's bytes inside the text and the second leaves room for the
    // comma. For example, "3:abc," has colon 1, length 3 and size 6: 3 <= 4, then 6 - 1 - 1 - 3 =
    // 1, and text[5] is ','.
    if (length > text.size() - colon - 1 || text.size() - colon - 1 - length < 1 || text[colon + 1 + length] != ',')
      return false;
    read.emplace_back(text.substr(colon + 1, length));
    // Drops the digits, the colon, the bytes and the comma, which is colon + 1 + length + 1
    // characters.
    text.remove_prefix(colon + 2 + length);
  }
  // The caller's vector changes only on success; a failure leaves it as it was.
  fields = std::move(read);
  return true;
}

std::string EncodeRequest(const InstanceRequest& request) {
  std::string text = EncodeField(kHeader) + EncodeField(request.message);
  for (const std::string& argument : request.arguments) text += EncodeField(argument);
  return text;
}

std::optional<InstanceRequest> DecodeRequest(std::string_view text) {
  std::vector<std::string> fields;
  // At least two fields are needed, the header and the message; the arguments may be none.
  if (!DecodeFields(text, fields) || fields.size() < 2 || fields[0] != kHeader) return std::nullopt;
  InstanceRequest request;
  request.message = fields[1];
  request.arguments.assign(fields.begin() + 2, fields.end());
  return request;
}

std::string EncodeAnswer(std::string_view answer) { return EncodeField(answer); }

std::optional<std::string> DecodeAnswer(std::string_view text) {
  std::vector<std::string> fields;
  if (!DecodeFields(text, fields) || fields.size() != 1) return std::nullopt;
  return fields[0];
}

std::string SocketPath(const std::string& folder, const std::string& name) {
  std::string file;
  for (const char c : name)
    file += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ? c : '_';
  const std::string path = folder + "/" + file + ".sock";
  // The path must fit in sun_path together with its terminating NUL, hence the strict comparison.
  return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

SocketFile CheckSocketFile(const std::string& path, std::string* error) {
  struct stat info {};
  // lstat judges a link at the path itself, so a link is refused as not a socket whatever it
  // points to.
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return SocketFile::kMissing;
    if (error) *error = path + ": " + std::strerror(errno);
    return SocketFile::kRefused;
  }
  std::string reason;
  if (!S_ISSOCK(info.st_mode)) {
    reason = path + " is not a socket";
  } else if (info.st_uid != geteuid()) {
    reason = path + " belongs to another user";
  } else if (info.st_mode & 077) {
    reason = path + " is open to other users";
  } else {
    return SocketFile::kOurs;
  }
  if (error) *error = reason;
  return SocketFile::kRefused;
}

}  // namespace corvant::instance
