#pragma once
// A private X server (Xvfb, one 1024 x 768 screen) with a real window manager on it, for the
// tests that look at windows as a window manager frames them. The server picks a free display
// number itself; both processes end with the session, and with the test program if it dies
// first, leaving no file behind. Frames are read from the server, not from Qt.

#include <sys/types.h>

#include <string>

// Xlib's connection, declared here so that its macros stay out of the tests.
struct _XDisplay;

namespace veltrano::test {

// Makes a folder of this program's own under the system's temporary folder, points TMPDIR at it,
// so that the tests' temporary folders go inside, and leaves a watching process that removes it
// once this program has ended, however it ends (killed too). Call it first in main(), before any
// thread starts. Returns the folder, or an empty string when it could not be made.
std::string TemporaryFolderRemovedAtExit();

// A window's frame on the screen, border included.
struct FrameRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
    bool framed = false;  // the manager put the window in a frame of its own
    bool operator==(const FrameRect&) const = default;
};

class XSession {
public:
    // Starts the server and `windowManager` (a program name: "twm", "openbox") and waits until the
    // manager manages the screen. ready() is false, and error() says why, when either fails (for a
    // program or font that is not installed, the package to install).
    explicit XSession(const std::string& windowManager);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ready() const { return m_display != nullptr && m_error.empty(); }
    const std::string& error() const { return m_error; }
    // ":N", for DISPLAY.
    std::string displayName() const { return ":" + std::to_string(m_number); }

    // The frame the window manager put around client window `client` (the client's own rectangle
    // when it has none), as the server has it now.
    FrameRect frameOf(unsigned long client);

private:
    bool startServer();
    bool startManager(const std::string& windowManager);
    bool managerRuns();

    int m_number = -1;
    pid_t m_server = -1;
    pid_t m_manager = -1;
    _XDisplay* m_display = nullptr;
    std::string m_error;
};

}  // namespace veltrano::test
