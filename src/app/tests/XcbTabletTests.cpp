// Pen tablets the X server reads, into the running program on Qt's xcb platform, on an X
// server of the test's own (Xorg with the dummy video driver): the server's own test input
// driver playing a pen and its eraser, and a tablet as the kernel reports it, made through
// /dev/uinput and read by the libinput driver. A stroke whose pressure rises reaches the
// program as packets whose pressure rises and paints a brush stroke that widens; the pen
// turned over selects the eraser, which clears the stroke where it crosses it. A tablet's pad
// made the same way is found as a pad and its key runs its default function. Each test is
// skipped, saying what is missing, where its device, the server or its drivers are not there.
#include "platform/tablet/QtTabletBackend.h"
#include "platform/tablet/XcbPadSource.h"
#include "src/app/shell/ProgramStrings.h"
#include "src/app/shell/Splash.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/tests/DummyXServer.h"
#include "src/app/tests/TestDriverPenTablet.h"
#include "src/app/tests/VirtualPad.h"
#include "src/app/tests/VirtualPenTablet.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Whether udev has marked the event node with the property ("ID_INPUT_TABLET"), waiting a few
// seconds for it to: the libinput driver ignores input devices udev has not marked.
bool MarkedByUdev(const std::string& node, const std::string& property)
{
    struct stat status {};
    if (stat(node.c_str(), &status) != 0) return false;
    const std::string record =
        "/run/udev/data/c" + std::to_string(major(status.st_rdev)) + ":" + std::to_string(minor(status.st_rdev));
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::ifstream file(record);
        for (std::string line; std::getline(file, line);)
            if (line == "E:" + property + "=1") return true;
        QThread::msleep(100);
    }
    return false;
}

std::string Joined(const std::string& first, const std::string& second)
{
    return first.empty() || second.empty() ? first + second : first + "; " + second;
}

// The X server with both tablets, and the Qt application on it, for every test of this
// program; for each tablet that cannot be had, why.
class XcbTabletSetup : public ::testing::Environment {
public:
    std::string testDriverSkip, kernelTabletSkip, kernelPadSkip;
    std::unique_ptr<TestDriverPenTablet> testDriverTablet;
    std::unique_ptr<VirtualPenTablet> kernelTablet;
    std::unique_ptr<VirtualPad> kernelPad;

    void SetUp() override
    {
        std::string missing = DummyXServer::Missing();
        if (!std::filesystem::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/libqxcb.so"))
            missing = Joined(missing, "Qt's xcb platform (qt6-qpa-plugins)");
        const std::string kernelTabletMissing = KernelTabletMissing();
        if (!missing.empty()) {
            testDriverSkip = "needs " + missing;
            kernelTabletSkip = kernelPadSkip = "needs " + Joined(kernelTabletMissing, missing);
            return;
        }
        char folder[] = "/tmp/lumvex-xcb-tablet-XXXXXX";
        if (!mkdtemp(folder)) {
            testDriverSkip = kernelTabletSkip = kernelPadSkip = "no folder for the X server under /tmp";
            return;
        }
        m_folder = folder;
        std::vector<XInputDevice> devices;
        if (DummyXServer::HasInputDriver("inputtest")) {
            testDriverTablet = std::make_unique<TestDriverPenTablet>(m_folder);
            devices = testDriverTablet->InputDevices();
        } else {
            testDriverSkip = "needs Xorg's test input driver (xserver-xorg-core)";
        }
        if (!kernelTabletMissing.empty()) {
            kernelTabletSkip = kernelPadSkip = "needs " + kernelTabletMissing;
        } else {
            if (MakeKernelDevice(kernelTablet, kernelTabletSkip, "Lumvex kernel tablet", "ID_INPUT_TABLET"))
                devices.push_back({"Lumvex kernel tablet", "libinput", {{"Device", kernelTablet->EventNode()}}});
            if (MakeKernelDevice(kernelPad, kernelPadSkip, "Lumvex kernel pad", "ID_INPUT_TABLET_PAD"))
                devices.push_back({"Lumvex kernel pad", "libinput", {{"Device", kernelPad->EventNode()}}});
        }
        if (devices.empty()) return;
        m_server = std::make_unique<DummyXServer>(m_folder, devices);
        if (m_server->Display().empty()) {
            const std::string failed = "the X server did not start; " + m_server->LogTail();
            testDriverSkip = Joined(testDriverSkip, failed);
            kernelTabletSkip = Joined(kernelTabletSkip, failed);
            kernelPadSkip = Joined(kernelPadSkip, failed);
            return;
        }
        if (testDriverTablet) testDriverSkip = testDriverTablet->Connect();
        setenv("DISPLAY", m_server->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        InstallProgramStrings();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        static int argc = 1;
        static char name[] = "lumvex_xcb_tablet_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override
    {
        m_app.reset();
        testDriverTablet.reset();
        m_server.reset();
        kernelTablet.reset();
        kernelPad.reset();
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }
    std::string ServerLog() const { return m_server ? m_server->LogTail() : std::string(); }

private:
    // What the kernel's tablet needs besides the server.
    static std::string KernelTabletMissing()
    {
        std::string missing;
        if (access("/dev/uinput", F_OK) != 0) missing = "the device node /dev/uinput (the kernel's uinput module)";
        if (!DummyXServer::HasInputDriver("libinput"))
            missing = Joined(missing, "Xorg's libinput input driver (xserver-xorg-input-libinput)");
        return missing;
    }
    // A kernel device, made before the server starts so that the server reads it; false with
    // the reason kept when it cannot be had.
    template <class Device>
    static bool MakeKernelDevice(std::unique_ptr<Device>& device, std::string& skip, const std::string& name,
                                 const std::string& udevMark)
    {
        device = std::make_unique<Device>(name);
        if (!device->Error().empty()) skip = "the virtual device could not be made: " + device->Error();
        else if (!MarkedByUdev(device->EventNode(), udevMark))
            skip = "udev did not mark " + device->EventNode() + " with " + udevMark +
                   " (no udev daemon?), so the X server's libinput driver would ignore it";
        if (skip.empty()) return true;
        device.reset();
        return false;
    }

    std::string m_folder;
    std::unique_ptr<DummyXServer> m_server;
    std::unique_ptr<QApplication> m_app;
};

auto* const kSetup = static_cast<XcbTabletSetup*>(::testing::AddGlobalTestEnvironment(new XcbTabletSetup));

// Qt's tablet events as the program's tablet driver, keeping every packet the program reads.
class RecordingTabletBackend : public QtTabletBackend {
public:
    std::vector<PACKET> read;

    BOOL Packet(HCTX context, UINT serial, void* out) override
    {
        const BOOL found = QtTabletBackend::Packet(context, serial, out);
        if (found) read.push_back(*static_cast<const PACKET*>(out));
        return found;
    }
};

bool IsEraser(const PACKET& packet) { return packet.pkCursor % 3 == 2; }

struct XcbTablet : RunningProgram {
    using Tool = PenTablet::Tool;
    std::shared_ptr<RecordingTabletBackend> driver = std::make_shared<RecordingTabletBackend>();
    PenTablet* tablet = nullptr;
    CTavrinView* view = nullptr;
    bool started = false;

    // Starts the program on the server, its window over the whole screen, for the tablet.
    void StartWith(PenTablet* used)
    {
        tablet = used;
        WinTabSetBackend(driver);
        Start(QSize(300, 200), qRgb(255, 255, 255));
        started = true;
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        view->SetZoom(1, 1);
        QWidget* window = view->window();
        window->setGeometry(0, 0, DummyXServer::kWidth, DummyXServer::kHeight);
        window->show();
        window->raise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The start's splash closes by itself; the pen must not meet it.
        ASSERT_TRUE(PumpUntil([] { return CSplashWnd::Current() == nullptr; }, 5000));
        for (const CPoint corner : {CPoint(0, 0), CPoint(299, 199)}) {
            const CPoint at = view->DocToView(corner);
            ASSERT_TRUE(view->rect().contains(at.x, at.y)) << "the whole picture is in sight";
        }
    }
    void TearDown() override
    {
        if (started) RunningProgram::TearDown();
        WinTabSetBackend(nullptr);
    }
    // Processes events until done() or the time has passed; answers done().
    static bool PumpUntil(const std::function<bool()>& done, int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
        return done();
    }
    // One report of the tablet over a point of the picture (the server maps the tablet onto the
    // whole screen), then the events it makes, until the program has read a packet.
    void Report(Tool tool, CPoint picture, double pressure)
    {
        const size_t before = driver->read.size();
        const CPoint at = view->DocToView(picture);
        const QPoint screen = view->mapToGlobal(QPoint(at.x, at.y));
        tablet->Report(tool, (screen.x() + 0.5) / DummyXServer::kWidth, (screen.y() + 0.5) / DummyXServer::kHeight, pressure);
        PumpUntil([&] { return driver->read.size() > before; }, 1000);
    }
    // Brings the tool near the picture until the program reads its packets (a server may make
    // an input device of a tool the first time it comes near), then hovers a little more, as a
    // pen that approaches the tablet reports a few positions before it touches.
    bool Hover(Tool tool, CPoint picture)
    {
        const auto arrived = [&] {
            return std::any_of(driver->read.begin(), driver->read.end(),
                               [&](const PACKET& packet) { return IsEraser(packet) == (tool == Tool::Eraser); });
        };
        for (int attempt = 0; attempt < 50 && !arrived(); ++attempt)
            Report(tool, CPoint(picture.x + attempt % 2, picture.y), 0);
        for (int more = 0; more < 3; ++more) Report(tool, CPoint(picture.x + more % 2, picture.y), 0);
        return arrived();
    }
    // Pixels of the active layer in the column that differ from white, within 40 rows of y.
    int PaintedRows(int x, int y) const
    {
        int rows = 0;
        for (int row = y - 40; row <= y + 40; ++row)
            rows += view->GetDocument()->GetActiveLayer()->GetPixelAt({x, row}) != 0xFFFFFFFFu;
        return rows;
    }

    // The brush follows the pen's pressure; the pen draws a stroke pressing ever harder, then
    // its eraser end crosses the stroke.
    void DrawAndErase()
    {
        app.m_pMainWnd->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_PAINTBRUSH));
        auto* brush = dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
        ASSERT_NE(brush, nullptr);
        ASSERT_NE(brush->GetBrushTip(), nullptr);
        brush->GetBrushTip()->SetDiameter(30);
        brush->GetBrushTip()->m_SizeController = DynamicsController::Pressure;
        auto* eraser = dynamic_cast<CBrushMt*>(CToolManager::Instance().GetTool(ID_TOOL_ERASER));
        ASSERT_NE(eraser, nullptr);
        ASSERT_NE(eraser->GetBrushTip(), nullptr);
        eraser->GetBrushTip()->SetDiameter(20);

        ASSERT_TRUE(Hover(Tool::Pen, {40, 100})) << "no packet of the pen reached the program; " << kSetup->ServerLog();
        driver->read.clear();
        constexpr int kSteps = 44;
        for (int step = 0; step <= kSteps; ++step) Report(Tool::Pen, {40 + 5 * step, 100}, 0.15 + 0.85 * step / kSteps);
        Report(Tool::Pen, {260, 100}, 0);
        Report(Tool::None, {260, 100}, 0);

        std::vector<UINT> pressures;
        for (const PACKET& packet : driver->read)
            if (!IsEraser(packet) && packet.pkNormalPressure > 0) pressures.push_back(packet.pkNormalPressure);
        ASSERT_GE(pressures.size(), size_t(kSteps / 2)) << "the stroke's packets reached the program";
        EXPECT_TRUE(std::is_sorted(pressures.begin(), pressures.end())) << "the pressure rises packet by packet";
        EXPECT_LT(pressures.front(), 400u);
        EXPECT_GT(pressures.back(), 900u) << "of the axis of 1024";
        const int narrow = PaintedRows(70, 100), wide = PaintedRows(230, 100);
        EXPECT_GT(narrow, 0) << "the light start of the stroke painted";
        EXPECT_GT(wide, narrow + 8) << "the dabs grow with the pressure";

        // Turned over, the pen's eraser end crosses the stroke from top to bottom. It comes near
        // once and goes (the server may make its device then); the pen's tip hovers again, and
        // the eraser touches down at its very first report, whose press must already go to the
        // Eraser.
        driver->read.clear();
        ASSERT_TRUE(Hover(Tool::Eraser, {150, 20})) << "no packet of the eraser reached the program; " << kSetup->ServerLog();
        Report(Tool::None, {150, 20}, 0);
        driver->read.clear();
        ASSERT_TRUE(Hover(Tool::Pen, {150, 20})) << "the pen's tip came back";
        bool erasing = false;
        for (int y = 50; y <= 150; y += 5) {
            Report(Tool::Eraser, {150, y}, 1.0);
            erasing = erasing || CToolManager::Instance().GetEffectiveTool() == eraser;
        }
        Report(Tool::Eraser, {150, 150}, 0);
        Report(Tool::None, {150, 150}, 0);
        EXPECT_TRUE(erasing) << "the eraser end's contact goes to the Eraser";
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PAINTBRUSH)) << "the pen's tool stays current";
        const DWORD crossed = view->GetDocument()->GetActiveLayer()->GetPixelAt({150, 100});
        for (const int shift : {0, 8, 16}) EXPECT_GE((crossed >> shift) & 0xFF, 0xF0u) << "the eraser cleared the stroke";
        EXPECT_GT(PaintedRows(200, 100), 0) << "beside the eraser's path the stroke stays";
    }
};

} // namespace

TEST_F(XcbTablet, ThePenOfTheServersTestDriverPaintsWithRisingPressureAndErases)
{
    if (!kSetup->testDriverSkip.empty()) GTEST_SKIP() << kSetup->testDriverSkip;
    StartWith(kSetup->testDriverTablet.get());
    DrawAndErase();
}

TEST_F(XcbTablet, AKernelTabletReadByLibinputPaintsWithRisingPressureAndErases)
{
    if (!kSetup->kernelTabletSkip.empty()) GTEST_SKIP() << kSetup->kernelTabletSkip;
    StartWith(kSetup->kernelTablet.get());
    DrawAndErase();
}

TEST_F(XcbTablet, AKernelPadsKeyReadByLibinputRunsItsDefaultFunction)
{
    if (!kSetup->kernelPadSkip.empty()) GTEST_SKIP() << kSetup->kernelPadSkip;
    driver->SetPadSource(std::make_unique<XcbPadSource>());
    ASSERT_EQ(driver->GetPads().size(), 1u) << "the pad among the server's devices; " << kSetup->ServerLog();
    EXPECT_EQ(driver->GetPads()[0].keys, 8);
    StartWith(nullptr);
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window())) << "the pads act on the program with the focus";
    app.m_pMainWnd->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_MOVE));
    kSetup->kernelPad->PressKey(3);
    EXPECT_TRUE(PumpUntil([] { return CToolManager::Instance().GetCurrentToolId() == int(ID_TOOL_MAGICWAND); }, 3000))
        << "the fourth key's default is the Magic Wand; " << kSetup->ServerLog();
}
