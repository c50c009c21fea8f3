#pragma once
// FillPanel: a panel whose effect takes a pattern picture from the session's fill library
// (texture, displace). It keeps its own copy of the chosen fill and the picture handed to the
// effect (the map), taken again whenever the fill changes (a copy shares it until then); with
// no fill, the library's first fill serves. An empty library leaves the panel unable to take any image. The fill's picture
// is stored as "Pattern", a PNG; reading it back gives a fill without a path.
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/Fills.h"

#include <memory>

namespace OndixCorvane {

class FillPanel : public CvnPlugin {
public:
    static constexpr UINT kCategoryList = 1070, kFillGrid = 1248, kPatternPreview = 1247;

    const Fill* GetFill() const { return m_fill.get(); }
    // The picture the effect receives; null until the fill's picture was taken.
    const Kernel::CPtr<LockedBitmap>& GetMap() const { return m_map; }
    // The session's fill library; null without a session.
    Fills* GetLibrary() const;

    // A swatch was chosen: the panel takes a copy of the fill.
    void OnFill(const Fill& fill) override;
    // The window was made: without a fill the library's first fill is taken; the map follows.
    void TakeFirstFillAndMap();
    bool SupportsImage() const override;

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    using CvnPlugin::CvnPlugin;
    // Copies the fill and shares the map.
    FillPanel(const FillPanel& other);

    // The fill becomes a fill without a path holding a copy of the picture (none: no fill).
    void TakeMapPicture(const Kernel::CPtr<Kernel::CBaseBitmap>& picture);
    // The map again from the fill's picture (none without a fill or picture).
    void RefreshMap();
    // The map, or without one the picture of the library's first fill.
    Kernel::CPtr<Kernel::CBaseBitmap> MapForEffect() const;

private:
    std::unique_ptr<Fill> m_fill;
    Kernel::CPtr<LockedBitmap> m_map;
};

} // namespace OndixCorvane
