// The source for the session the program runs in.
#include "platform/snapgrab/FakeSnapgrabSource.h"
#include "platform/snapgrab/PortalSnapgrabSource.h"
#include "platform/snapgrab/XcbSnapgrabSource.h"

#include <QGuiApplication>

// When the X connection fails on the xcb platform, the unconnected source is released at the end
// of its block and control falls through to the scripted one, so the caller gets a source in every
// case.
std::shared_ptr<SnapgrabSource> MakeSessionSnapgrabSource()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        auto x11 = std::make_shared<XcbSnapgrabSource>();
        if (x11->IsConnected()) return x11;
    }
    if (platform == QLatin1String("wayland")) return std::make_shared<PortalSnapgrabSource>();
    return std::make_shared<FakeSnapgrabSource>();
}
