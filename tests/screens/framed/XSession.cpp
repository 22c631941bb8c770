#include "XSession.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/Installed.h"

namespace veltrano::test {
namespace {

// In a child just forked: a process group of its own, standard streams on /dev/null, and no
// descriptor of the parent's open but `keepFd`.
void QuietChild(int keepFd) {
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) close(fd);
}

// Runs `argv` in a child that ends with this process, however this one ends: the child is sent
// SIGTERM then, on which the X server and the managers close down in order (the server removes
// its lock file and socket). `keepFd` stays open in the child.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int keepFd = -1) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) return child;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);  // the parent died before the line above
    QuietChild(keepFd);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void Stop(pid_t& child) {
    if (child <= 0) return;
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            child = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    child = -1;
}

// A window may go away between two reads; the reader then sees an empty frame, never an exit.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

bool Exited(pid_t child) {
    return waitpid(child, nullptr, WNOHANG) == child;
}

}  // namespace

std::string TemporaryFolderRemovedAtExit() {
    std::string folder = (std::filesystem::temp_directory_path() / "veltrano-framed-XXXXXX").string();
    int pipeFds[2];
    if (!mkdtemp(folder.data())) return {};
    if (pipe(pipeFds) != 0) {
        rmdir(folder.c_str());
        return {};
    }
    const pid_t watcher = fork();
    if (watcher == 0) {
        // The write end is this program's alone: the read sees its end when the program's last
        // descriptor closes, which the system does for a program that is killed too. The watcher
        // has a process group of its own, so that a signal to the test's group leaves it to clean.
        QuietChild(pipeFds[0]);
        char c = 0;
        ssize_t got = 0;
        do got = read(pipeFds[0], &c, 1);
        while (got > 0 || (got < 0 && errno == EINTR));
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        _exit(0);
    }
    close(pipeFds[0]);
    if (watcher < 0) {
        close(pipeFds[1]);
        rmdir(folder.c_str());
        return {};
    }
    fcntl(pipeFds[1], F_SETFD, FD_CLOEXEC);  // no program this one starts holds it open
    setenv("TMPDIR", folder.c_str(), 1);
    return folder;
}

XSession::XSession(const std::string& windowManager) {
    if (startServer()) startManager(windowManager);
}

XSession::~XSession() {
    if (m_display) XCloseDisplay(m_display);
    Stop(m_manager);
    Stop(m_server);
}

bool XSession::startServer() {
    m_error = MissingProgram("Xvfb", kXvfbPackage);
    if (!m_error.empty()) return false;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        m_error = "no pipe for the X server";
        return false;
    }
    m_server = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                      "tcp", "-noreset"},
                     "", pipeFds[1]);
    close(pipeFds[1]);
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{pipeFds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 20000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (number.empty()) {
        m_error = "Xvfb did not start";
        return false;
    }
    m_number = std::atoi(number.c_str());
    XSetErrorHandler(IgnoreErrors);
    m_display = XOpenDisplay(displayName().c_str());
    if (!m_display) m_error = "the X server " + displayName() + " does not answer";
    return m_display != nullptr;
}

bool XSession::managerRuns() {
    // A window manager selects the root window's substructure redirection; no other client can.
    XWindowAttributes root{};
    XGetWindowAttributes(m_display, DefaultRootWindow(m_display), &root);
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

bool XSession::startManager(const std::string& windowManager) {
    const bool twm = windowManager == "twm";
    std::string package = windowManager;  // another manager: a package of its name
    if (twm) package = kTwmPackage;
    if (windowManager == "openbox") package = kOpenboxPackage;
    m_error = MissingProgram(windowManager, package);
    // twm's title bars take the server's "variable" font: the alias is xfonts-base's, the font
    // xfonts-75dpi's Helvetica. Without either twm ends at once.
    if (twm && m_error.empty()) m_error = MissingFile("/etc/X11/fonts/misc/xfonts-base.alias", kXFontsPackage);
    if (twm && m_error.empty())
        m_error = MissingFile("/usr/share/fonts/X11/75dpi/helvB12-ISO8859-1.pcf.gz", kX75dpiFontsPackage);
    if (!m_error.empty()) return false;

    std::vector<std::string> command{windowManager};
    int settingsFd = -1;
    if (twm) {
        // twm lets the user drag out a window that comes with no place of its own, holding the
        // whole server until a click that never comes here; it places such windows itself then.
        // The setting reaches it through a pipe it reads as its settings file, so that no file is
        // left behind, whenever this program ends.
        int pipeFds[2];
        const char settings[] = "RandomPlacement\n";
        if (pipe(pipeFds) == 0) {
            const bool written = write(pipeFds[1], settings, sizeof settings - 1) == ssize_t(sizeof settings - 1);
            close(pipeFds[1]);
            if (written) {
                settingsFd = pipeFds[0];
                command = {windowManager, "-f", "/dev/fd/" + std::to_string(settingsFd)};
            } else {
                close(pipeFds[0]);
            }
        }
    }
    m_manager = Spawn(command, displayName(), settingsFd);
    if (settingsFd >= 0) close(settingsFd);
    for (int i = 0; i < 1000; ++i) {
        if (managerRuns()) return true;
        if (Exited(m_manager)) {
            m_manager = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_error = windowManager + " did not start";
    return false;
}

FrameRect XSession::frameOf(unsigned long client) {
    XSync(m_display, False);
    const Window root = DefaultRootWindow(m_display);
    Window top = client;
    while (true) {
        Window rootOut = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, top, &rootOut, &parent, &children, &count)) return {};
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        top = parent;
    }
    XWindowAttributes a{};
    if (!XGetWindowAttributes(m_display, top, &a)) return {};
    return {a.x,          a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width, a.map_state == IsViewable,
            top != client};
}

}  // namespace veltrano::test
