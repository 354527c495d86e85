#pragma once
// The standard channels of the Tcl interpreters on the thread that hosts
// them: what scripts write to stdout and stderr (puts) goes to one output
// sink, the shell pane while there is one, else to the process's own
// standard output and error; stdin reads as empty, so that no script waits
// for a console the program does not have.

#include <functional>
#include <string_view>

namespace corvant::tclhost {

// Receives what a script writes, in the pieces it writes them; error is set
// for stderr.
using OutputSink = std::function<void(std::string_view text, bool error)>;

// Makes the three channels the calling thread's standard channels, once per
// thread; interpreters created after this on the thread use them.
void InstallOutputChannels();
// Replaces the sink (null: the process's standard output and error) and
// returns the one it replaced.
OutputSink SetOutputSink(OutputSink sink);

}  // namespace corvant::tclhost
