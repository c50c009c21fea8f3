/*
 * Fills the registry of panels. An entry holds a class name, a test that recognises the panel's
 * filter parameters, a maker for a default panel and a maker from parameters; a separate call ties
 * a window to the same class name. RegisterCorvanePanels makes all these calls in one pass and
 * leaves further groups to three helpers. The static_casts are unchecked: a parameter maker relies
 * on its entry's test having accepted the object, and a window maker on being called for a panel
 * of its own class.
 */
#include "src/corvane/panels/RegisterCorvanePanels.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CSOPanelWnd.h"
#include "src/corvane/panels/ColourBalanceWnd.h"
#include "src/corvane/panels/CurvesParametricWnd.h"
#include "src/corvane/panels/FaderTablePanels.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/corvane/panels/HSLPanelWnd.h"
#include "src/corvane/panels/LevelsPanelWnd.h"
#include "src/corvane/panels/PluginCSO.h"
#include "src/corvane/panels/PluginColourBalance.h"
#include "src/corvane/panels/PluginDenoise.h"
#include "src/corvane/panels/PluginHSL.h"
#include "src/corvane/panels/PluginLevels.h"
#include "src/corvane/panels/PluginRaw.h"
#include "src/corvane/panels/PluginUnsharpMask.h"
#include "src/corvane/panels/PluginWhiteBalance.h"
#include "src/corvane/panels/RawPanelWnd.h"
#include "src/corvane/panels/RegisterRequestPanels.h"
#include "src/corvane/panels/RegisterMorePanels.h"
#include "src/corvane/panels/WhiteBalanceWnd.h"

namespace OndixCorvane {

namespace {

// The two null entries are the parameter test and the maker from parameters, so a raw panel is
// made with its defaults only. All raw panels share RawPanelWnd. The cast goes from CvnPlugin to
// PluginRaw without mentioning Panel, so the compiler does not check that Panel derives from
// PluginRaw; whoever adds a line below must see to it.
template <class Panel>
void RegisterRaw()
{
    RegisterPanelClass({Panel::kClassName, nullptr, [] { return std::make_unique<Panel>(); }, nullptr});
    RegisterPanelWindow(Panel::kClassName, [](CvnPlugin& panel) { return new RawPanelWnd(static_cast<PluginRaw&>(panel)); });
}

} // namespace

void RegisterCorvanePanels()
{
    InstallPanelTemplates();
    // The dynamic_cast in the test also accepts classes derived from CDenoiseParams, and the
    // static_cast in the maker is valid for them as well. This function registers no window for
    // the class.
    RegisterPanelClass({PluginDenoise::kClassName,
                        [](const CFilterParams& params) { return dynamic_cast<const CDenoiseParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginDenoise>(); },
                        [](const CFilterParams& params, int) {
                            return std::make_unique<PluginDenoise>(static_cast<const CDenoiseParams&>(params));
                        }});
    RegisterPanelClass({PluginCurvesParametric::kClassName,
                        [](const CFilterParams& params) {
                            const auto* curves = dynamic_cast<const CCurvesParams*>(&params);
                            // Being curves parameters is not enough: those without m_parametric
                            // fail this test and are left to other entries.
                            return curves && curves->m_parametric;
                        },
                        [] { return std::make_unique<PluginCurvesParametric>(); },
                        [](const CFilterParams& params, int colourOrder) {
                            // The curves and levels makers pass the colour order on to their
                            // panels; the other makers in this function leave it unused.
                            return std::make_unique<PluginCurvesParametric>(static_cast<const CCurvesParams&>(params), colourOrder);
                        }});
    RegisterPanelWindow(PluginCurvesParametric::kClassName, [](CvnPlugin& panel) {
        // The window is handed out as a plain pointer, and nothing in this function keeps or frees
        // it.
        return new CurvesParametricWnd(static_cast<PluginCurvesParametric&>(panel));
    });
    // Each class needs a kClassName of its own, since that name is what joins the panel's entry to
    // its window.
    RegisterRaw<PluginRawOutputFormat>();
    RegisterRaw<PluginRawOutputFormat8bps>();
    RegisterRaw<PluginRawHighlights>();
    RegisterRaw<PluginRawWhiteBalance>();
    RegisterRaw<PluginRawNoiseReduction>();
    RegisterRaw<PluginRawChromaticAberration>();
    RegisterFaderTablePanels();
    RegisterPanelClass({PluginUnsharpMask::kClassName,
                        [](const CFilterParams& params) { return dynamic_cast<const CUnsharpMaskParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginUnsharpMask>(); },
                        [](const CFilterParams& params, int) {
                            // The maker uses the converting constructor, which builds the faders
                            // at their defaults and then loads the parameters, so a muted object
                            // gives a disabled panel.
                            return std::make_unique<PluginUnsharpMask>(static_cast<const CUnsharpMaskParams&>(params));
                        }});
    RegisterPanelClass({PluginLevels::kClassName,
                        [](const CFilterParams& params) {
                            // Both conditions must hold: an object of this class whose type is not
                            // Levels is turned away. The class check comes first and is also what
                            // makes the static_cast below valid.
                            return dynamic_cast<const CLevelsParams*>(&params) && params.GetType() == FilterType::Levels;
                        },
                        [] { return std::make_unique<PluginLevels>(); },
                        [](const CFilterParams& params, int colourOrder) {
                            return std::make_unique<PluginLevels>(static_cast<const CLevelsParams&>(params), colourOrder);
                        }});
    RegisterPanelClass({PluginWhiteBalance::kClassName,
                        [](const CFilterParams& params) { return dynamic_cast<const CWhiteBalanceParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginWhiteBalance>(); },
                        [](const CFilterParams& params, int) {
                            return std::make_unique<PluginWhiteBalance>(static_cast<const CWhiteBalanceParams&>(params));
                        }});
    // The name registered here is the one the panel returns from GetClassName, so the two must
    // stay the same constant for the cast to fit.
    RegisterPanelWindow(PluginWhiteBalance::kClassName,
                        [](CvnPlugin& panel) { return new WhiteBalanceWnd(static_cast<PluginWhiteBalance&>(panel)); });
    RegisterPanelClass({PluginColourBalance::kClassName,
                        [](const CFilterParams& params) { return dynamic_cast<const CColourBalanceParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginColourBalance>(); },
                        [](const CFilterParams& params, int) {
                            // The reference is cast to the exact type the constructor expects; if
                            // the test above is changed to accept another class, this line has to
                            // change with it.
                            return std::make_unique<PluginColourBalance>(static_cast<const CColourBalanceParams&>(params));
                        }});
    RegisterPanelWindow(PluginColourBalance::kClassName,
                        [](CvnPlugin& panel) { return new ColourBalanceWnd(static_cast<PluginColourBalance&>(panel)); });
    RegisterPanelClass({PluginHSL::kClassName,
                        [](const CFilterParams& params) { return dynamic_cast<const CHSLParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginHSL>(); },
                        [](const CFilterParams& params, int) { return std::make_unique<PluginHSL>(static_cast<const CHSLParams&>(params)); }});
    RegisterPanelWindow(PluginHSL::kClassName, [](CvnPlugin& panel) { return new HSLPanelWnd(static_cast<PluginHSL&>(panel)); });
    // The levels window is registered well after the levels panel; the class name joins the two
    // calls, so they need not stand together.
    RegisterPanelWindow(PluginLevels::kClassName, [](CvnPlugin& panel) { return new LevelsPanelWnd(static_cast<PluginLevels&>(panel)); });
    RegisterRequestPanels();
    // Follows the same pattern: the test, the cast in the maker and the window's cast must all
    // speak of the same pair of classes.
    RegisterPanelClass({PluginCSO::kClassName, [](const CFilterParams& params) { return dynamic_cast<const CSOParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginCSO>(); },
                        [](const CFilterParams& params, int) { return std::make_unique<PluginCSO>(static_cast<const CSOParams&>(params)); }});
    RegisterPanelWindow(PluginCSO::kClassName, [](CvnPlugin& panel) { return new CSOPanelWnd(static_cast<PluginCSO&>(panel)); });
    // Runs last, after all the entries made directly above.
    RegisterMorePanels();
}

} // namespace OndixCorvane
