// Signals that concern the terminal: SIGINT, SIGTERM and SIGHUP ask the program to end
// (a second one ends it at once), SIGQUIT and SIGABRT restore the terminal and end it, a
// stop restores it and a continue asks for it to be set up again, a resize asks for a
// redraw. Handlers only touch what is kept here; the backend learns of the rest through
// the wake descriptor, which becomes readable whenever a signal came.
#pragma once

#include <termios.h>

#include <string_view>

namespace veltrix::terminal {

class SignalBridge {
  public:
    // ttyFd is the terminal whose settings are put back, outFd where restore bytes go.
    SignalBridge(int ttyFd, int outFd, const termios& original);
    ~SignalBridge();
    SignalBridge(const SignalBridge&) = delete;
    SignalBridge& operator=(const SignalBridge&) = delete;

    // The bytes that undo the terminal modes, written by a handler before the end or a stop.
    void setRestoreBytes(std::string_view bytes);
    int wakeFd() const;
    void drainWake();
    // Whether the signal came since the last call.
    bool takeResized();
    bool takeResumed();
    // The signal that asked the program to end; 0 while none came.
    int endRequested() const;
};

// Thrown by the backend once a signal asked the program to end: the program unwinds, its
// private files and the terminal are put back on the way, and the entry ends by the signal.
struct EndedBySignal {
    int signal = 0;
};

}  // namespace veltrix::terminal
