/*
 * Files each panel class under its kClassName in two places: the factory gets a test of the
 * parameters and two makers, and the window makers get a function that builds the window for a
 * given panel. The templates at the top turn a panel type and its parameter or window type into
 * those functions, while the functions below them supply what differs: lists, check boxes and
 * slider track colours. Nothing is built during registration. The window bindings hold a reference
 * to their panel, so the panel has to outlive its window.
 */
#include "src/corvane/panels/RegisterMorePanels.h"

#include "platform/gdi/HSLColour.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/panels/CurvesWnd.h"
#include "src/corvane/panels/ListCheckPanelWnd.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/LensFilterWnd.h"
#include "src/corvane/panels/PluginBWFilm.h"
#include "src/corvane/panels/PluginChannelMixer.h"
#include "src/corvane/panels/PluginCurves.h"
#include "src/corvane/panels/PluginDepthOfField.h"
#include "src/corvane/panels/PluginKaleidoscope.h"
#include "src/corvane/panels/PluginLens.h"
#include "src/corvane/panels/PluginLighting.h"
#include "src/corvane/panels/PluginRipple.h"
#include "src/corvane/panels/PluginSelectiveColour.h"
#include "src/corvane/panels/PluginShear.h"
#include "src/corvane/panels/RequestPanelWnd.h"
#include "src/corvane/panels/ShearWnd.h"

namespace OndixCorvane {

namespace {

// A class that edits one parameter class (and, with accepts, only some of its objects), made
// from them for an image of a colour order.
template <class Panel, class Params>
void RegisterPanel(bool (*accepts)(const Params&) = nullptr)
{
    // The entry holds the name, the test, a maker without parameters and a maker from parameters.
    // The last one casts without a check, so it must be given only parameters that the test has
    // accepted.
    RegisterPanelClass({Panel::kClassName,
                        [accepts](const CFilterParams& params) {
                            // The pointer cast gives null for another parameter class, and the &&
                            // then stops before accepts could be handed a null object.
                            const auto* own = dynamic_cast<const Params*>(&params);
                            return own && (!accepts || accepts(*own));
                        },
                        [] { return std::make_unique<Panel>(); },
                        [](const CFilterParams& params, int colourOrder) {
                            // Chosen at compile time: a panel with a constructor from its
                            // parameters and an int receives the colour order, and for the others
                            // the order is dropped.
                            if constexpr (std::is_constructible_v<Panel, const Params&, int>)
                                return std::make_unique<Panel>(static_cast<const Params&>(params), colourOrder);
                            else
                                return std::make_unique<Panel>(static_cast<const Params&>(params));
                        }});
}

// The unchecked cast holds because Panel also supplies the name the maker is filed under. The new
// window is returned as a plain pointer and nothing here keeps it, so deleting it is not done
// here.
template <class Window, class Panel>
void RegisterWindow()
{
    RegisterPanelWindow(Panel::kClassName, [](CvnPlugin& panel) { return new Window(static_cast<Panel&>(panel)); });
}

// Tracks running from black to each slider's colour (0x00BBGGRR).
void TracksFromBlack(CvnPluginWnd& window, std::initializer_list<std::pair<int, COLORREF>> tracks)
{
    // Blue is the high byte, so 0xFFFF00 means blue 255, green 255 and red 0: that track ends in
    // cyan, not yellow.
    for (const auto& [slider, colour] : tracks) window.SetTrackColours(slider, CvnPluginWnd::Gradient(0x000000, colour));
}

// Takes plain function pointers, which lambdas without captures turn into. They are kept by value
// and run once for each window made, with the panel that window is for.
template <class Panel>
void RegisterListCheckWindow(std::vector<PanelListBinding> (*lists)(Panel&), std::vector<PanelCheckBinding> (*boxes)(Panel&),
                             void (*tracks)(CvnPluginWnd&, Panel&) = nullptr)
{
    RegisterPanelWindow(Panel::kClassName, [lists, boxes, tracks](CvnPlugin& panel) {
        auto& own = static_cast<Panel&>(panel);
        // A null lists or boxes stands for none and becomes an empty vector.
        auto* window = new ListCheckPanelWnd(panel, lists ? lists(own) : std::vector<PanelListBinding>{},
                                             boxes ? boxes(own) : std::vector<PanelCheckBinding>{});
        // Track colours are set on the finished window object, before the caller receives it.
        if (tracks) tracks(*window, own);
        return window;
    });
}

// A plain window whose sliders run from white to black.
template <class Panel>
void RegisterWhiteToBlackWindow(std::initializer_list<int> sliders)
{
    // The array behind an initializer_list is gone once the call ends, while the maker runs later,
    // so the slider ids are copied into a vector that the lambda keeps.
    const std::vector<int> keys(sliders);
    RegisterPanelWindow(Panel::kClassName, [keys](CvnPlugin& panel) {
        auto* window = new CvnPluginWnd(panel);
        for (const int key : keys) window->SetTrackColours(key, CvnPluginWnd::Gradient(0xFFFFFF, 0x000000));
        return window;
    });
}

// Keeps the order and any duplicates, so row n of a list shows the string of the nth id. The
// bindings rely on this when they pass a row number to the panel.
template <class Container>
std::vector<std::string> Names(const Container& ids)
{
    std::vector<std::string> names;
    for (const UINT id : ids) names.push_back(LoadResourceString(id));
    return names;
}

void RegisterChannelMixer()
{
    using Panel = PluginChannelMixer;
    RegisterPanel<Panel, CChannelMixerParams>();
    RegisterListCheckWindow<Panel>(
        [](Panel& mixer) {
            // Capturing the reference parameter binds to the panel itself and not to the
            // parameter, so these functions stay valid after the lambda returns, for as long as
            // the panel lives. The names are fetched anew on each call.
            return std::vector<PanelListBinding>{{MixerIds::kChannel, [&mixer] { return Names(mixer.GetChannelNames()); },
                                                  [&mixer] { return mixer.GetChannel(); }, [&mixer](int row) { mixer.SelectChannel(row); }}};
        },
        [](Panel& mixer) {
            return std::vector<PanelCheckBinding>{
                {MixerIds::kMonochrome, [&mixer] { return mixer.IsMonochrome(); }, [&mixer](bool on) { mixer.SetMonochrome(on); }}};
        },
        [](CvnPluginWnd& window, Panel& mixer) {
            // The image's colour model is asked once, when the window is made. CMYK colours
            // sliders 1129, 1131 and 1133 cyan, magenta and yellow; otherwise 1135 to 1137 get
            // red, green and blue.
            if (mixer.IsCmyk())
                TracksFromBlack(window, {{1129, 0xFFFF00}, {1131, 0xFF00FF}, {1133, 0x00FFFF}});
            else
                TracksFromBlack(window, {{1135, 0x0000FF}, {1136, 0x00FF00}, {1137, 0xFF0000}});
        });
}

void RegisterSelectiveColour()
{
    using Panel = PluginSelectiveColour;
    RegisterPanel<Panel, CSelectiveColourParams>();
    RegisterListCheckWindow<Panel>(
        [](Panel& selective) {
            // The row number goes to SelectRange unchanged, so RangeNames must list the ranges in
            // the panel's own numbering.
            return std::vector<PanelListBinding>{{SelectiveIds::kRangeList, [] { return Names(Panel::RangeNames()); },
                                                  [&selective] { return selective.GetRange(); },
                                                  [&selective](int range) { selective.SelectRange(range); }}};
        },
        [](Panel& selective) {
            return std::vector<PanelCheckBinding>{{SelectiveIds::kRelative, [&selective] { return selective.IsRelative(); },
                                                   [&selective](bool on) { selective.SetRelative(on); }}};
        },
        [](CvnPluginWnd& window, Panel&) {
            TracksFromBlack(window, {{Panel::kCyanSlider, 0xFFFF00}, {Panel::kMagentaSlider, 0xFF00FF}, {Panel::kYellowSlider, 0x00FFFF}});
        });
}

void RegisterFilmAndKaleidoscope()
{
    RegisterPanel<PluginBWFilm, CBlackAndWhiteFilmParams>();
    RegisterListCheckWindow<PluginBWFilm>(
        nullptr,
        [](PluginBWFilm& film) {
            return std::vector<PanelCheckBinding>{{FilmIds::kTint, [&film] { return film.IsTinted(); }, [&film](bool on) { film.SetTint(on); }}};
        },
        [](CvnPluginWnd& window, PluginBWFilm& film) {
            // Paired by position with kColourSliders, which therefore needs at least seven entries
            // in this order. Entry 1, 0x19CDFF, is red 255, green 205, blue 25: an orange yellow
            // between the red and the yellow track.
            const COLORREF colours[] = {0x0000FF, 0x19CDFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};
            for (size_t i = 0; i < std::size(colours); ++i)
                window.SetTrackColours(PluginBWFilm::kColourSliders[i], CvnPluginWnd::Gradient(0x000000, colours[i]));
            window.SetTrackColours(PluginBWFilm::kHueSlider, CvnPluginWnd::HueSpectrum());
            // Saturation runs from grey to the colour of the present hue.
            window.SetTrackColours(PluginBWFilm::kSaturationSlider, [&film](double t) {
                return COLORREF(OndixGDI::CHSLColour(*film.GetValue(PluginBWFilm::kHueSlider), t, 0.5).GetRGB());
            });
        });
    RegisterPanel<PluginKaleidoscope, CKaleidoscopeParams>();
    RegisterListCheckWindow<PluginKaleidoscope>(
        [](PluginKaleidoscope& kaleidoscope) {
            // Row 0 shows string 3097 and row 1 string 3100; SetExterior receives 0 or 1, not the
            // string id.
            return std::vector<PanelListBinding>{{KaleidoscopeIds::kExterior, [] { return Names(std::vector<UINT>{3097, 3100}); },
                                                  [&kaleidoscope] { return kaleidoscope.GetExterior(); },
                                                  [&kaleidoscope](int exterior) { kaleidoscope.SetExterior(exterior); }}};
        },
        nullptr);
}

void RegisterRequestPanels()
{
    RegisterPanel<PluginRipple, CRippleParams>();
    RegisterPanelWindow(PluginRipple::kClassName, [](CvnPlugin& panel) {
        auto& ripple = static_cast<PluginRipple&>(panel);
        // Filled by position: text id, button id, tip id, then the functions for the text, the
        // pressed state and the click. The three ids have the same type, so swapping them would
        // still compile.
        return new RequestPanelWnd(panel, {OriginIds::kOriginText, OriginIds::kOriginButton, IDS_TIP_SELECT_ORIGIN,
                                           [&ripple] { return ripple.GetOriginLabel(); }, [&ripple] { return ripple.IsPicking(); },
                                           [&ripple] { ripple.Pick(); }});
    });
    RegisterPanel<PluginDepthOfField, CDepthOfFieldParams>();
    RegisterPanelWindow(PluginDepthOfField::kClassName, [](CvnPlugin& panel) {
        auto& depth = static_cast<PluginDepthOfField&>(panel);
        // Beside the request this window gets one list, whose rows 0 and 1 are strings 3090 and
        // 3091 and reach SetDepthMap as 0 and 1.
        return new RequestPanelWnd(panel,
                                   {DepthIds::kGradientText, DepthIds::kPathButton, IDS_TIP_SET_PATH, [&depth] { return depth.GetGradientText(); },
                                    [&depth] { return depth.IsRequesting(); }, [&depth] { depth.ClickPathButton(); }},
                                   {{DepthIds::kDepthMap, [] { return Names(std::vector<UINT>{3090, 3091}); }, [&depth] { return depth.GetDepthMap(); },
                                     [&depth](int map) { depth.SetDepthMap(map); }}});
    });
}

} // namespace

// Each panel needs both calls with the same Panel type, because the class name is what ties the
// window maker to the factory entry.
void RegisterMorePanels()
{
    // Parametric curves share this parameter class, so the test turns them away from this panel.
    RegisterPanel<PluginCurves, CCurvesParams>([](const CCurvesParams& curves) { return !curves.m_parametric; });
    RegisterWindow<CurvesWnd, PluginCurves>();
    RegisterChannelMixer();
    RegisterSelectiveColour();
    RegisterFilmAndKaleidoscope();
    RegisterRequestPanels();
    // This panel and the shadows and highlights panel below edit the same parameter class. Their
    // tests are exact opposites on m_shadowsAndHighlights, so an object fits one of the two and
    // never both.
    RegisterPanel<PluginAdjustLighting, CAdjustLightingParams>([](const CAdjustLightingParams& p) { return !p.m_shadowsAndHighlights; });
    RegisterWhiteToBlackWindow<PluginAdjustLighting>({1024, 1026});
    RegisterPanel<PluginShadowsAndHighlights, CAdjustLightingParams>([](const CAdjustLightingParams& p) { return p.m_shadowsAndHighlights; });
    RegisterWhiteToBlackWindow<PluginShadowsAndHighlights>({1128});
    RegisterPanel<PluginLens, CLensFilterParams>();
    RegisterWindow<LensFilterWnd, PluginLens>();
    RegisterPanel<PluginShear, CShearParams>();
    RegisterWindow<ShearWnd, PluginShear>();
}

} // namespace OndixCorvane
