#pragma once
// CropPanel: the crop tool's panel as the session sees it: told to show the crop again after
// the session changed it, and told when the view finished a straighten drag or a fixed-aspect
// rectangle.
namespace OndixCorvane {

class CropPanel {
public:
    virtual ~CropPanel() = default;
    virtual void Refresh() = 0;
    virtual void ReleaseStraighten() = 0;
    virtual void ReleaseAspect() = 0;
};

} // namespace OndixCorvane
