/*
 * Checks the life of the splash window: none appears while it is switched off, a second request
 * keeps the one already up, and the window is destroyed by itself once its time is over.
 */
#include "platform/ui/tests/QtTestApp.h"

#include "src/app/shell/Splash.h"

#include <QPointer>

namespace {

struct Parent : QWidget, CWnd {
    Parent() : CWnd(this) {}
};

} // namespace

TEST(Splash, ShownOnceWhenEnabledAndGoneAfterItsTime)
{
    Parent parent;
    EnableSplash(false);
    ShowSplash(&parent);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    EnableSplash(true);
    ShowSplash(&parent);
    // Turns null when the window is destroyed, so the wait below can watch for that without a
    // dangling pointer.
    QPointer<QWidget> splash = CSplashWnd::Current();
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(CSplashWnd::Current()->GetWindowText(), "Loading Lumivex ...");
    ShowSplash(&parent); // one at a time
    EXPECT_EQ(CSplashWnd::Current(), splash.data());

    ProcessEventsUntil([&] { return splash.isNull(); });
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    // The switch outlives this test, so it is turned off again.
    EnableSplash(false);
}
