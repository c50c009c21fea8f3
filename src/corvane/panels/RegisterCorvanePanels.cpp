#include "src/corvane/panels/RegisterCorvanePanels.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CurvesParametricWnd.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/corvane/panels/PluginDenoise.h"
#include "src/corvane/panels/PluginRaw.h"
#include "src/corvane/panels/RawPanelWnd.h"

namespace OndixCorvane {

namespace {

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
    RegisterPanelClass({PluginDenoise::kClassName,
                        [](const CFilterParams& params) { return dynamic_cast<const CDenoiseParams*>(&params) != nullptr; },
                        [] { return std::make_unique<PluginDenoise>(); },
                        [](const CFilterParams& params, int) {
                            return std::make_unique<PluginDenoise>(static_cast<const CDenoiseParams&>(params));
                        }});
    RegisterPanelClass({PluginCurvesParametric::kClassName,
                        [](const CFilterParams& params) {
                            const auto* curves = dynamic_cast<const CCurvesParams*>(&params);
                            return curves && curves->m_parametric;
                        },
                        [] { return std::make_unique<PluginCurvesParametric>(); },
                        [](const CFilterParams& params, int colourOrder) {
                            return std::make_unique<PluginCurvesParametric>(static_cast<const CCurvesParams&>(params), colourOrder);
                        }});
    RegisterPanelWindow(PluginCurvesParametric::kClassName, [](CvnPlugin& panel) {
        return new CurvesParametricWnd(static_cast<PluginCurvesParametric&>(panel));
    });
    RegisterRaw<PluginRawOutputFormat>();
    RegisterRaw<PluginRawOutputFormat8bps>();
    RegisterRaw<PluginRawHighlights>();
    RegisterRaw<PluginRawWhiteBalance>();
    RegisterRaw<PluginRawNoiseReduction>();
    RegisterRaw<PluginRawChromaticAberration>();
}

} // namespace OndixCorvane
