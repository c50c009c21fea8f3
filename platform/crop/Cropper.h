#pragma once
// OndixCrop::Cropper: the cropper library's crop session. For now its keyboard context, which
// the host builds at start-up and selects while a crop session runs. The context's texts and
// default keys live in the library's own resource module.
#include "platform/ui/core/AcceleratorDefs.h"

#include <memory>

class OCResourceModule;

namespace OndixCrop {

// Commands of the crop session that can take keyboard shortcuts.
constexpr int ID_CROP_ACCEPT = 101;
constexpr int ID_CROP_CANCEL = 102;
constexpr int ID_CROP_ZOOMIN = 103;
constexpr int ID_CROP_ZOOMOUT = 104;
constexpr int ID_CROP_ZOOMTOFIT = 105;

class Cropper {
public:
    // Remembers contextId as the crop session's keyboard context and builds that context:
    // one group of the session's commands, named "Crop", with the library's default keys.
    static std::unique_ptr<OndixACC::ContextDef> InitAcceleratorContext(int contextId);
    // The id last given to InitAcceleratorContext.
    static int GetAcceleratorContext() { return m_accelContext; }

    static const OCResourceModule* GetResourceModule();

private:
    static inline int m_accelContext = -1; // none given yet
};

} // namespace OndixCrop
