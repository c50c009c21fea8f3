/*
 * Builds the keyboard context of a crop session out of texts and keys kept in a module of its own.
 * InitAcceleratorContext records the context id and returns a definition that refers to texts and
 * keys by number; GetResourceModule supplies the module where those numbers resolve and fills it
 * on the first call. A command appears in three tables, its text, its default keys and its context
 * row, so adding one means touching all three.
 */
#include "platform/crop/Cropper.h"

#include "platform/common/ResString.h"
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/VirtualKeys.h"

namespace OndixCrop {

namespace {

constexpr UINT IDS_CROP = 1;
constexpr UINT IDS_ACCEPT = 2;
constexpr UINT IDS_CANCEL = 3;
constexpr UINT IDS_ZOOMIN = 4;
constexpr UINT IDS_ZOOMOUT = 5;
constexpr UINT IDS_ZOOMTOFIT = 6;
// May equal IDS_CROP, since key tables and strings are installed and looked up separately.
constexpr UINT IDR_CROP_ACCELERATORS = 1;

void InstallResources(OCResourceModule& module)
{
    module.GetStringTable().Install({
        {IDS_CROP, "Crop"},
        {IDS_ACCEPT, "Apply the crop\nAccept"},
        {IDS_CANCEL, "Leave the picture as it was\nCancel"},
        {IDS_ZOOMIN, "Zoom in"},
        {IDS_ZOOMOUT, "Zoom out"},
        {IDS_ZOOMTOFIT, "Fit the picture in the window\nZoom to fit"},
    });
    // With FVIRTKEY the key is a virtual-key code, so '0' below means the main row's digit key,
    // not a typed character.
    constexpr BYTE ctrl = FVIRTKEY | FCONTROL;
    InstallAcceleratorResource(IDR_CROP_ACCELERATORS,
                               {
                                   {FVIRTKEY, VK_RETURN, ID_CROP_ACCEPT},
                                   {FVIRTKEY, VK_ESCAPE, ID_CROP_CANCEL},
                                   {ctrl, VK_ADD, ID_CROP_ZOOMIN},
                                   {ctrl, VK_OEM_PLUS, ID_CROP_ZOOMIN},
                                   {ctrl, VK_SUBTRACT, ID_CROP_ZOOMOUT},
                                   {ctrl, VK_OEM_MINUS, ID_CROP_ZOOMOUT},
                                   {ctrl, '0', ID_CROP_ZOOMTOFIT},
                               },
                               &module);
}

} // namespace

const OCResourceModule* Cropper::GetResourceModule()
{
    // The initialiser runs once, even with several threads, and the module lives until exit, so a
    // context may keep the pointer.
    static const OCResourceModule* module = [] {
        static OCResourceModule resources;
        InstallResources(resources);
        return &resources;
    }();
    return module;
}

std::unique_ptr<OndixACC::ContextDef> Cropper::InitAcceleratorContext(int contextId)
{
    m_accelContext = contextId;
    std::vector<OndixACC::SubContextDef> groups;
    groups.emplace_back(IDS_CROP, std::vector<OndixACC::AcceleratorDef>{
                                      {IDS_ACCEPT, "CROP_ACCEPT", ID_CROP_ACCEPT},
                                      {IDS_CANCEL, "CROP_CANCEL", ID_CROP_CANCEL},
                                      {IDS_ZOOMIN, "CROP_ZOOMIN", ID_CROP_ZOOMIN},
                                      {IDS_ZOOMOUT, "CROP_ZOOMOUT", ID_CROP_ZOOMOUT},
                                      {IDS_ZOOMTOFIT, "CROP_ZOOMTOFIT", ID_CROP_ZOOMTOFIT},
                                  });
    return std::make_unique<OndixACC::ContextDef>(IDS_CROP, contextId, IDR_CROP_ACCELERATORS, std::move(groups),
                                                  std::vector<OndixACC::ShortcutExclusion>{}, GetResourceModule());
}

} // namespace OndixCrop
