#include "src/corvane/panels/RegisterMorePanels.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CurvesWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginCurves.h"

namespace OndixCorvane {

namespace {

// A class that edits one parameter class (and, with accepts, only some of its objects), made
// from them for an image of a colour order.
template <class Panel, class Params>
void RegisterPanel(bool (*accepts)(const Params&) = nullptr)
{
    RegisterPanelClass({Panel::kClassName,
                        [accepts](const CFilterParams& params) {
                            const auto* own = dynamic_cast<const Params*>(&params);
                            return own && (!accepts || accepts(*own));
                        },
                        [] { return std::make_unique<Panel>(); },
                        [](const CFilterParams& params, int colourOrder) {
                            if constexpr (std::is_constructible_v<Panel, const Params&, int>)
                                return std::make_unique<Panel>(static_cast<const Params&>(params), colourOrder);
                            else
                                return std::make_unique<Panel>(static_cast<const Params&>(params));
                        }});
}

template <class Window, class Panel>
void RegisterWindow()
{
    RegisterPanelWindow(Panel::kClassName, [](CvnPlugin& panel) { return new Window(static_cast<Panel&>(panel)); });
}

} // namespace

void RegisterMorePanels()
{
    RegisterPanel<PluginCurves, CCurvesParams>([](const CCurvesParams& curves) { return !curves.m_parametric; });
    RegisterWindow<CurvesWnd, PluginCurves>();
}

} // namespace OndixCorvane
