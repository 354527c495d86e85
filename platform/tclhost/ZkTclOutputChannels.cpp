/*
 * Replaces a thread's Tcl standard channels with channels of one custom type, whose instance data
 * is just the stream number. Writes go to the thread's sink when one is set, else straight to the
 * process's file descriptors. Reads always return zero bytes, so stdin looks like end of file.
 * InstallOutputChannels must run before an interpreter is created on the thread, and SetOutputSink
 * can be changed at any time afterwards.
 */
#include "platform/tclhost/ZkTclOutputChannels.h"

#include <tcl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/FileContents.h"

namespace corvant::tclhost {

namespace {

// The channels belong to the thread that hosts the interpreters, and so
// does the sink.
thread_local OutputSink t_sink;
// The flag is per thread, so each thread that hosts interpreters installs its own set exactly
// once.
thread_local bool t_installed = false;

// Each channel's instance data names the stream it stands for.
enum Stream : int { kInput, kOutput, kError };

// The stream number is carried in the ClientData pointer itself, so no allocation is tied to a
// channel.
int StreamOf(ClientData data) { return static_cast<int>(reinterpret_cast<std::intptr_t>(data)); }

int CloseStream(ClientData, Tcl_Interp*) { return 0; }

int ReadStream(ClientData, char*, int, int*) { return 0; }

int WriteStream(ClientData data, const char* buffer, int length, int*) {
  const std::string_view text(buffer, static_cast<std::size_t>(std::max(length, 0)));
  const bool error = StreamOf(data) == kError;
  if (t_sink) {
    t_sink(text, error);
  } else {
    corvant::platform::WriteAll(error ? STDERR_FILENO : STDOUT_FILENO, text);
  }
  // Reporting the whole length as written means Tcl never holds back or retries a remainder,
  // whichever destination took the text.
  return length;
}

void WatchStream(ClientData, int) {}

// No operating-system handle backs these channels, so a request for one fails.
int StreamHandle(ClientData, int, ClientData*) { return TCL_ERROR; }

Tcl_ChannelType g_streamType = {
    "corvantstream", TCL_CHANNEL_VERSION_5, CloseStream, ReadStream, WriteStream,
    nullptr,         nullptr,               nullptr,     WatchStream, StreamHandle,
    nullptr,         nullptr,               nullptr,     nullptr,     nullptr,
    nullptr,         nullptr,
};

Tcl_Channel MakeStream(const char* name, Stream stream, int mask) {
  Tcl_Channel channel =
      Tcl_CreateChannel(&g_streamType, name, reinterpret_cast<ClientData>(static_cast<std::intptr_t>(stream)), mask);
  // Written text shows at once, as UTF-8 with plain line ends.
  Tcl_SetChannelOption(nullptr, channel, "-buffering", "none");
  Tcl_SetChannelOption(nullptr, channel, "-encoding", "utf-8");
  Tcl_SetChannelOption(nullptr, channel, "-translation", "lf");
  return channel;
}

}  // namespace

void InstallOutputChannels() {
  if (t_installed) return;
  t_installed = true;
  const struct {
    const char* name;
    Stream stream;
    int mask;
    int type;
  } streams[] = {{"stdin", kInput, TCL_READABLE, TCL_STDIN},
                 {"stdout", kOutput, TCL_WRITABLE, TCL_STDOUT},
                 {"stderr", kError, TCL_WRITABLE, TCL_STDERR}};
  for (const auto& stream : streams) {
    Tcl_Channel channel = MakeStream(stream.name, stream.stream, stream.mask);
    // The thread's reference: the channels outlive every interpreter.
    Tcl_RegisterChannel(nullptr, channel);
    Tcl_SetStdChannel(channel, stream.type);
  }
}

OutputSink SetOutputSink(OutputSink sink) {
  OutputSink previous = std::move(t_sink);
  t_sink = std::move(sink);
  return previous;
}

}  // namespace corvant::tclhost
