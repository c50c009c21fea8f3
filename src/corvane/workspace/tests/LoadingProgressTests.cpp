// The loading window of a raw image's first development, as the installed workspace shows it
// when the session loads the image: its bar advances and it ends with the picture; closed
// while the development runs it stops it, and the images loaded before keep their pictures.
#include "src/corvane/workspace/LoadingProgressDlg.h"

#include "platform/testing/TinyDng.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/RawLoadWindow.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/corvane/workspace/CorvaneWorkspace.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

struct LoadingProgress : ::testing::Test {
    Corvane session{nullptr};
    void SetUp() override { InstallCorvaneWorkspace(); }
    void TearDown() override
    {
        // The installation's seams go, so that no later test's session runs a real window.
        CDialog::SetRunHook({});
        RawLoadWindowMaker() = {};
        SessionWindowMaker() = {};
    }
    PhotoResource* AddRaw(const char* name, int width, int height)
    {
        return session.AddImage(name, TinyDng{.width = width, .height = height}.Bytes(), nullptr);
    }
};

// The share of the bar's middle row drawn in another colour than its empty start.
double Filled(const QImage& before, const QImage& after, const QRect& bar)
{
    int changed = 0;
    const int y = bar.center().y();
    for (int x = bar.left(); x <= bar.right(); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
    return double(changed) / bar.width();
}

} // namespace

TEST_F(LoadingProgress, ShownWhileARawImageDevelopsItsBarAdvancesAndTheImageGetsItsPicture)
{
    PhotoResource* image = AddRaw("camera.dng", 1200, 800);
    int shown = 0;
    double filled = 0;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<LoadingProgressDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        ++shown;
        EXPECT_EQ(window->windowTitle().toStdString(), "Loading...");
        const QImage empty = window->grab().toImage();
        const QRect bar = window->GetDlgItem(LoadingProgressDlg::IDC_PROGRESS)->GetWidget()->geometry();
        // The development ends the window; until then the bar follows it.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            if (window->GetProgress() > 0) filled = std::max(filled, Filled(empty, window->grab().toImage(), bar));
            return !window->isVisible();
        }, 20000));
    });
    ASSERT_TRUE(image->Load());
    EXPECT_EQ(shown, 1);
    EXPECT_GT(filled, 0.3) << "the bar drawn advancing";
    ASSERT_NE(image->GetOriginalImage(), nullptr);
    EXPECT_EQ(image->GetOriginalSize(), CSize(1200, 800));
}

TEST_F(LoadingProgress, ClosingTheWindowStopsTheDevelopmentAndLeavesWhatWasLoaded)
{
    PhotoResource* first = AddRaw("first.dng", 64, 48);
    PhotoResource* second = AddRaw("second.dng", 4000, 3000);
    ASSERT_TRUE(first->Load()) << "the window runs by itself";
    CDialog::SetRunHook([](CDialog& dialog) {
        auto* window = dynamic_cast<LoadingProgressDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetProgress() > 0; }, 20000)) << "the development started";
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 20000)) << "stopped, not run to its end";
    });
    EXPECT_FALSE(second->Load());
    EXPECT_EQ(second->GetOriginalImage(), nullptr);
    ASSERT_NE(first->GetOriginalImage(), nullptr) << "the image loaded before keeps its picture";
    EXPECT_EQ(first->GetOriginalSize(), CSize(64, 48));
}
