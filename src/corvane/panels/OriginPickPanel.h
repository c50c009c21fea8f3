#pragma once
// OriginPickPanel: a panel whose effect centres on an origin that the user clicks in the image
// view (radial and zoom blur, lens flare). Its origin button flips picking: pressed, the panel
// asks for points and each point reported moves the origin, until the button is released or
// the session hands the request to another panel. The origin is held as fractions of the
// original image and stored as "Origin".
#include "platform/geom2d/O2DTypes.h"
#include "src/corvane/engine/CvnPlugin.h"

#include <string>

namespace OndixCorvane {

class OriginPickPanel : public CvnPlugin {
public:
    static constexpr UINT kOriginLabel = 1111, kOriginButton = 1112;

    const O2DDblPoint& GetOrigin() const { return m_origin; }
    bool IsPicking() const { return m_picking; }
    // The origin in pixels of the original image ("x,y").
    std::string GetOriginLabel() const;

    // The origin button was clicked.
    void Pick();
    // A point clicked in the view, in pixels of the original image: the origin moves there and
    // the stack hears of it; picking goes on.
    void CallbackPoint(const O2DDblPoint& point) override;
    // The session withdrew the request: the button is released.
    void CallbackCancel() override;

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    using CvnPlugin::CvnPlugin;
    // A copy is idle.
    OriginPickPanel(const OriginPickPanel& other) : CvnPlugin(other), m_origin(other.m_origin) {}
    void SetOrigin(const O2DDblPoint& origin) { m_origin = KeepOrigin(origin); }
    // Where an origin picked, set or read is kept; anywhere, unless a panel limits it.
    virtual O2DDblPoint KeepOrigin(const O2DDblPoint& origin) const { return origin; }

private:
    O2DDblPoint m_origin{0.5, 0.5};
    bool m_picking = false;
};

} // namespace OndixCorvane
