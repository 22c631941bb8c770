// Every window of the program under a real window manager on a 1024 x 768 screen: the manager
// gives a window its frame only after the window is mapped, and may move it then, so the frame is
// read back from the X server once it has settled. At every opening, first or later, the whole
// frame, title bar included, lies inside the screen.
//
// The program takes the window manager to run as its argument ("twm", "openbox"); it starts its
// own Xvfb and the manager, and runs the windows on the xcb platform. VELTRANO_FRAMED_SHOTS names
// a folder to which a picture of the screen is written after each opening (ImageMagick's import;
// the test command takes none).

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "XSession.h"
#include "screens/roads/EveryWindowRig.h"
#include "support/Installed.h"

namespace veltrano::test {
namespace {

XSession* gSession = nullptr;

std::string Text(const FrameRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + (r.viewable ? "" : " (not shown)") + (r.framed ? "" : " (no frame)");
}

class FramedWindows : public EveryWindowRig {
protected:
    // The window's frame once the manager has done with it: the same over several reads in a row,
    // while the program handles what the manager tells it.
    static FrameRect SettledFrame(QWidget* w) {
        FrameRect last;
        int same = 0;
        for (int i = 0; i < 400 && same < 8; ++i) {
            QTest::qWait(10);
            const FrameRect now = gSession->frameOf(w->winId());
            same = now == last && now.viewable ? same + 1 : 0;
            last = now;
        }
        return last;
    }

    static void ExpectInsideTheScreen(QWidget* w, const std::string& shot) {
        const FrameRect f = SettledFrame(w);
        // A window without a frame of the manager's would say nothing about placement under one.
        EXPECT_TRUE(f.viewable && f.framed && f.left >= 0 && f.top >= 0 && f.left + f.width <= 1024 && f.top + f.height <= 768)
            << "frame " << Text(f);
        if (const char* folder = std::getenv("VELTRANO_FRAMED_SHOTS")) {
            const std::string command =
                "import -display " + gSession->displayName() + " -window root '" + folder + "/" + shot + ".png'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        }
    }
};

TEST_F(FramedWindows, EveryWindowLiesInsideTheScreenAtEveryOpening) {
    ASSERT_TRUE(gSession);
    activateOnOpen = false;  // the placement is what is looked at here, not the focus
    ASSERT_TRUE(open("frmVT00_Menu"));
    for (int round = 1; round <= 3; ++round) {
        for (const WindowRow& row : WindowTable()) {
            const std::string name(row.name);
            SCOPED_TRACE(name + ", round " + std::to_string(round));
            QWidget* w = openAsTheProgram(name);
            if (!w) {
                ADD_FAILURE() << "not opened";
                continue;
            }
            ExpectInsideTheScreen(w, name + "-" + std::to_string(round));
            // Opened again while it is open (a later opening), where that asks nothing.
            if (name != "frmAcceptSchedule" && name != "frmReschedule" && name != "frmEdata") {
                SCOPED_TRACE("opened again");
                EXPECT_TRUE(forms.ShowForm(name, 0));
                if (QWidget* again = host.widget(name))
                    ExpectInsideTheScreen(again, name + "-" + std::to_string(round) + "b");
            }
            if (name != "frmVT00_Menu") {
                for (const WindowRow& other : WindowTable())
                    if (other.name != "frmVT00_Menu") host.unloadForm(other.name);
                settle();
            }
        }
    }
}

}  // namespace
}  // namespace veltrano::test

int main(int argc, char** argv) {
    // The tests' databases, and anything else they write, go where nothing is left when this
    // program is killed.
    if (veltrano::test::TemporaryFolderRemovedAtExit().empty()) {
        std::fprintf(stderr, "framed windows: no temporary folder of its own\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const std::string manager = argc > 1 ? argv[1] : "twm";
    // The pictures are for a developer who asks for them; the test command takes none.
    if (std::getenv("VELTRANO_FRAMED_SHOTS")) {
        const std::string missing = veltrano::test::MissingProgram("import", "imagemagick");
        if (!missing.empty()) {
            std::fprintf(stderr, "framed windows: VELTRANO_FRAMED_SHOTS needs ImageMagick: %s\n", missing.c_str());
            return 1;
        }
    }
    veltrano::test::XSession session(manager);
    if (!session.ready()) {
        std::fprintf(stderr, "framed windows: %s\n", session.error().c_str());
        return 1;
    }
    setenv("DISPLAY", session.displayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    veltrano::test::gSession = &session;
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
