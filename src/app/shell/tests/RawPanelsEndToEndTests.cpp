// A camera raw file's development panels in the running program, offscreen: File > Open of a
// DNG shows them above the "Import Raw" stack; the exposure fader develops the file again,
// which the view shows, Ctrl+Z in the session puts it back, and OK opens the picture as the panels
// last said.
#include "platform/testing/TinyDng.h"
#include "platform/ui/WinApp.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using OndixCorvane::CCorvaneDlg;
using OndixCorvane::CvnPluginHost;

namespace {

// The mean of a picture's colour samples (8 or 16 bits each), scaled to 0-1.
double MeanLevel(const Kernel::CBaseBitmap& picture)
{
    const bool wide = picture.GetBitsPerPixel() == 64;
    double sum = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            for (int c = 0; c < 3; ++c)
                sum += wide ? reinterpret_cast<const std::uint16_t*>(picture.GetRow(y))[4 * x + c] / 65535.0
                            : picture.GetRow(y)[4 * x + c] / 255.0;
    return sum / (3.0 * picture.Width() * picture.Height());
}

// The mean grey of what a window draws.
double MeanDrawn(QWidget& window)
{
    const QImage image = window.grab().toImage();
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y)) / 255.0;
    return sum / (double(image.width()) * image.height());
}

struct RawPanelsEndToEnd : RunningProgram {
    std::filesystem::path dng;

    void SetUp() override
    {
        Start(QSize(8, 8), qRgb(0, 0, 0));
        dng = files.path().toStdString() + "/ramp.dng";
        ASSERT_TRUE((TinyDng{.width = 64, .height = 48, .red = 20000, .green = 20000, .blue = 20000, .ramp = true}.Write(dng)));
    }
    void TearDown() override
    {
        GetFileCommandHooks().askOpenFileNames = {};
        RunningProgram::TearDown();
    }
    // File > Open of the DNG with the development session run by the script, then OK.
    CTavrinDoc* Open(const std::function<void(CCorvaneDlg&)>& script)
    {
        GetFileCommandHooks().askOpenFileNames = [this] { return std::vector<std::filesystem::path>{dng}; };
        const int documents = app.GetDocTemplate()->GetDocumentCount();
        InSessionDialog(*this, ID_FILE_OPEN, [&](CCorvaneDlg& window) {
            window.resize(1000, 700);
            QApplication::processEvents();
            script(window);
            QTest::mouseClick(window.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
        });
        QTest::qWait(50);
        return app.GetDocTemplate()->GetDocumentCount() == documents + 1 ? Active() : nullptr;
    }
    static CvnPluginHost* RawHostOf(CCorvaneDlg& window, const std::string& className)
    {
        for (const auto& host : window.GetControlDialog()->GetRawHosts())
            if (host->GetPlugin()->GetClassName() == className) return host.get();
        return nullptr;
    }
    // The picture the session's view shows.
    static double ShownLevel(CCorvaneDlg& window)
    {
        const LockedBitmap* shown = window.GetSession().GetCurrentBitmap(false);
        return shown ? MeanLevel(*shown) : -1;
    }
};

} // namespace

TEST_F(RawPanelsEndToEnd, TheExposureFaderDevelopsTheFileAgainUndoesAndOkOpensItBrighter)
{
    AfxInstallMessagePump(); // keys reach windows as AfxWinMain has them reach them
    CTavrinDoc* plain = Open([&](CCorvaneDlg& window) {
        // The development panels head the stack: output format and colour and tone open, the
        // rest minimised, none of them in the stack's filter parameters.
        std::vector<std::string> classes;
        for (const auto& host : window.GetControlDialog()->GetRawHosts()) classes.push_back(host->GetPlugin()->GetClassName());
        EXPECT_EQ(classes, (std::vector<std::string>{"PluginRawOutputFormat", "PluginRawWhiteBalance", "PluginRawHighlights",
                                                     "PluginRawNoiseReduction", "PluginRawChromaticAberration"}));
        CvnPluginHost* format = RawHostOf(window, "PluginRawOutputFormat");
        ASSERT_NE(format, nullptr);
        EXPECT_LT(format->GetPos().y, window.GetControlDialog()->GetHosts().front()->GetPos().y) << "above the stack";
        EXPECT_EQ(window.GetControlDialog()->GetHosts().size(), 10u);
    });
    ASSERT_NE(plain, nullptr);
    const double plainLevel = MeanLevel(*plain->GetLayer(0)->GetBitmap());

    double before = 0, brighter = 0, undone = 0, drawnBefore = 0, drawnBrighter = 0;
    CTavrinDoc* developed = Open([&](CCorvaneDlg& window) {
        CvnPluginHost* toneHost = RawHostOf(window, "PluginRawWhiteBalance");
        ASSERT_NE(toneHost, nullptr);
        // Undo makes the hosts again; the panel stays.
        OndixCorvane::CvnPlugin* tone = toneHost->GetPlugin();
        QWidget& view = *window.GetView();
        before = ShownLevel(window);
        drawnBefore = MeanDrawn(view);
        // A stop brighter on the slider: ten steps of a tenth.
        QWidget* slider = toneHost->GetPluginWindow()->GetDlgItem(OndixCorvane::RawIds::kExposureSlider)->GetWidget();
        for (int step = 0; step < 10; ++step) QTest::keyClick(slider, Qt::Key_Right);
        // The slider posts its moves to the panel's window.
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(tone->GetFader(OndixCorvane::RawIds::kExposureSlider)->GetValue(), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(ShownLevel(window) > before + 0.05, 5000);
        brighter = ShownLevel(window);
        QApplication::processEvents();
        drawnBrighter = MeanDrawn(view);
        // Ctrl+Z with the slider focused puts the exposure back and develops the file again;
        // Ctrl+Y does the step again.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(tone->GetFader(OndixCorvane::RawIds::kExposureSlider)->GetValue(), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(ShownLevel(window) < brighter - 0.05, 5000);
        undone = ShownLevel(window);
        // Undo made the hosts again: the slider is a new one.
        QWidget* sliderAgain = RawHostOf(window, "PluginRawWhiteBalance")->GetPluginWindow()->GetDlgItem(OndixCorvane::RawIds::kExposureSlider)->GetWidget();
        sliderAgain->setFocus();
        QTest::keyClick(sliderAgain, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(tone->GetFader(OndixCorvane::RawIds::kExposureSlider)->GetValue(), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(ShownLevel(window) > undone + 0.05, 5000);
    });
    ASSERT_NE(developed, nullptr);
    EXPECT_NEAR(undone, before, 1e-6) << "undone, the development is the first one again";
    EXPECT_GT(drawnBrighter, drawnBefore + 0.02) << "the view draws the brighter development";
    EXPECT_GT(MeanLevel(*developed->GetLayer(0)->GetBitmap()), plainLevel + 0.05) << "OK opens the brighter development";
    EXPECT_EQ(GetCommandStack(developed)->UndoSize(), 0) << "opening is no step";
}
