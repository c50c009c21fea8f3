/*
 * Files each panel class under its name with the factory and with the window makers. For all but
 * the gradient map the window is a PanelControlsWnd, and what differs is a PanelControls record
 * that pairs control ids with functions reading from and writing to the panel. The record is built
 * anew for each window from the panel it belongs to. Its functions hold references to that panel,
 * which must outlive the window.
 */
#include "src/corvane/panels/RegisterRequestPanels.h"

#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/GradientMapWnd.h"
#include "src/corvane/panels/PanelControlsWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PickButtonArt.h"
#include "src/corvane/panels/PluginLensFlare.h"
#include "src/corvane/panels/PluginMotionBlur.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PluginDisplace.h"
#include "src/corvane/panels/PluginOffset.h"
#include "src/corvane/panels/PluginOriginBlur.h"
#include "src/corvane/panels/PluginPageCurl.h"
#include "src/corvane/panels/PluginTexture.h"
#include "src/corvane/panels/PluginVignette.h"
#include "src/corvane/panels/RequestPanelTemplates.h"

namespace OndixCorvane {

namespace {

// These numbers are also the ids that the templates give the origin, angle and offset buttons. The
// vignette's button is 1242 but borrows the origin tip.
constexpr UINT kSelectOriginTip = 1112;
constexpr UINT kAngleDistanceTip = 1151;
constexpr UINT kOffsetTip = 1330;

// Files a panel class made by default or from its own parameters, and its window.
template <class Panel, class Params>
void Register(std::function<PanelControls(Panel&)> controls)
{
    // The maker's unchecked cast relies on the test before it having accepted the parameters. The
    // unnamed int is the colour order, which these panels do not take.
    RegisterPanelClass({Panel::kClassName, [](const CFilterParams& params) { return dynamic_cast<const Params*>(&params) != nullptr; },
                        [] { return std::make_unique<Panel>(); },
                        [](const CFilterParams& params, int) { return std::make_unique<Panel>(static_cast<const Params&>(params)); }});
    // The function is copied into the maker, since the argument of Register is gone by the time a
    // window is made.
    RegisterPanelWindow(Panel::kClassName, [controls](CvnPlugin& plugin) {
        auto& panel = static_cast<Panel&>(plugin);
        return new PanelControlsWnd(panel, controls(panel));
    });
}

// Takes the common base class, so the two origin blurs and the lens flare can share it. The record
// is returned by value, and a caller may add to its own copy.
PanelControls OriginControls(OriginPickPanel& panel)
{
    PanelControls controls;
    controls.buttonId = OriginPickPanel::kOriginButton;
    controls.buttonArt = PickButtonArt(PickButton::Origin);
    controls.tooltipId = kSelectOriginTip;
    // Captures the panel behind the reference parameter, so the function remains usable after this
    // one has returned.
    controls.click = [&panel] { panel.Pick(); };
    controls.pressed = [&panel] { return panel.IsPicking(); };
    controls.labelId = OriginPickPanel::kOriginLabel;
    controls.label = [&panel] { return panel.GetOriginLabel(); };
    return controls;
}

} // namespace

void RegisterRequestPanels()
{
    // Comes before the registrations, so that no panel is on file while its template is still
    // absent.
    InstallRequestPanelTemplates();
    // Sets no pressed state and no label: both stay at the record's defaults, and the template has
    // no text beside this button.
    Register<PluginMotionBlur, CMotionBlurParams>([](PluginMotionBlur& panel) {
        PanelControls controls;
        controls.buttonId = PluginMotionBlur::kDragButton;
        controls.buttonArt = PickButtonArt(PickButton::AngleDistance);
        controls.tooltipId = kAngleDistanceTip;
        controls.click = [&panel] { panel.Drag(); };
        return controls;
    });
    Register<PluginRadialBlur, CRadialBlurParams>([](PluginRadialBlur& panel) { return OriginControls(panel); });
    Register<PluginZoomBlur, CZoomBlurParams>([](PluginZoomBlur& panel) { return OriginControls(panel); });
    Register<PluginLensFlare, CLensFlaresParams>([](PluginLensFlare& panel) {
        // Starts from the shared origin controls and appends the lens list. Rows 0, 1 and 2 show
        // strings 3101, 3102 and 3103, and ChooseLens receives the row.
        PanelControls controls = OriginControls(panel);
        controls.lists.push_back({PluginLensFlare::kLensList, {3101, 3102, 3103}, [&panel] { return panel.GetLensType(); },
                                  [&panel](int row) { panel.ChooseLens(row); }});
        return controls;
    });
    Register<PluginVignette, CVignetteParams>([](PluginVignette& panel) {
        PanelControls controls;
        controls.buttonId = PluginVignette::kRectButton;
        controls.buttonArt = PickButtonArt(PickButton::Rectangle);
        controls.tooltipId = kSelectOriginTip;
        controls.click = [&panel] { panel.Pick(); };
        controls.pressed = [&panel] { return panel.IsPicking(); };
        controls.labelId = PluginVignette::kRectLabel;
        controls.label = [&panel] { return panel.GetRectLabel(); };
        // The colour box needs all three: the control's id, a function to read the colour and one
        // to store the user's choice.
        controls.colourId = PluginVignette::kColourBox;
        controls.colour = [&panel] { return panel.GetColour(); };
        controls.setColour = [&panel](COLORREF colour) { panel.SetColour(colour); };
        return controls;
    });
    Register<PluginOffset, COffsetParams>([](PluginOffset& panel) {
        PanelControls controls;
        controls.buttonId = PluginOffset::kOffsetButton;
        controls.buttonArt = PickButtonArt(PickButton::Offset);
        controls.tooltipId = kOffsetTip;
        controls.click = [&panel] { panel.Pan(); };
        controls.pressed = [&panel] { return panel.IsPanning(); };
        controls.labelId = PluginOffset::kOffsetLabel;
        controls.label = [&panel] { return panel.GetOffsetLabel(); };
        // The names start empty and the loop fills them in row order, so row n shows ModeNameId(n)
        // and ChooseMode(n) gets the same number. Changing the order in one place would make the
        // list select the wrong mode.
        PanelControls::List modes{PluginOffset::kModeList, {}, [&panel] { return panel.GetMode(); }, [&panel](int row) { panel.ChooseMode(row); }};
        for (int row = 0; row < PluginOffset::kModes; ++row) modes.names.push_back(PluginOffset::ModeNameId(row));
        controls.lists.push_back(std::move(modes));
        return controls;
    });
    Register<PluginPageCurl, CPageCurlParams>([](PluginPageCurl& panel) {
        PanelControls controls;
        // Built like the offset modes: the row is the corner number, both for the name shown and
        // for ChooseOrigin.
        PanelControls::List corners{PluginPageCurl::kOriginList, {}, [&panel] { return panel.GetOrigin(); },
                                    [&panel](int row) { panel.ChooseOrigin(row); }};
        for (int corner = 0; corner < PluginPageCurl::kCorners; ++corner) corners.names.push_back(PluginPageCurl::CornerNameId(corner));
        controls.lists.push_back(std::move(corners));
        controls.checkId = PluginPageCurl::kTaperBox;
        controls.checked = [&panel] { return panel.GetTaper(); };
        controls.check = [&panel](bool taper) { panel.SetTaper(taper); };
        controls.colourId = PluginPageCurl::kColourBox;
        controls.colour = [&panel] { return panel.GetMidtone(); };
        controls.setColour = [&panel](COLORREF colour) { panel.SetMidtone(colour); };
        return controls;
    });
    Register<PluginTexture, CTextureFilterParams>([](PluginTexture& panel) {
        PanelControls controls;
        controls.directionId = PluginTexture::kDirectionControl;
        controls.direction = [&panel] { return panel.GetDirection(); };
        controls.setDirection = [&panel](int direction) { panel.SetDirection(direction); };
        // A plain pointer to the panel, which serves as the source of the fill chooser. Like the
        // captured references it is valid only while the panel lives.
        controls.fills = &panel;
        return controls;
    });
    Register<PluginDisplace, CDisplaceFilterParams>([](PluginDisplace& panel) {
        PanelControls controls;
        // Each list carries its own control id, so the two stay apart although both work with rows
        // 0 and 1.
        controls.lists.push_back({PluginDisplace::kScaleModeList, {3140, 3141}, [&panel] { return panel.GetScaleMode(); },
                                  [&panel](int row) { panel.ChooseScaleMode(row); }});
        // The string ids are not consecutive: row 0 is 3094 and row 1 is 3096. Only the row
        // reaches the panel.
        controls.lists.push_back({PluginDisplace::kUndefinedList, {3094, 3096}, [&panel] { return panel.GetUndefinedAreas(); },
                                  [&panel](int row) { panel.ChooseUndefinedAreas(row); }});
        controls.fills = &panel;
        return controls;
    });
    // Written out because Register would drop the colour order and build a PanelControlsWnd, while
    // this panel takes the order and has a window class of its own.
    RegisterPanelClass({PluginGradientMap::kClassName,
                        [](const CFilterParams& params) { return dynamic_cast<const CGradientMapParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginGradientMap>(); },
                        [](const CFilterParams& params, int colourOrder) {
                            return std::make_unique<PluginGradientMap>(static_cast<const CGradientMapParams&>(params), colourOrder);
                        }});
    RegisterPanelWindow(PluginGradientMap::kClassName,
                        [](CvnPlugin& panel) { return new GradientMapWnd(static_cast<PluginGradientMap&>(panel)); });
}

} // namespace OndixCorvane
