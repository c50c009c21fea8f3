#pragma once
// CLayerEffectsDialogModel: what the Layer Effects dialog decides. It lists one page per
// effect kind in the fixed order drop shadow, inner shadow, outer glow, inner glow, bevel
// and emboss, colour fill, stroke, three-dimensional; each page edits its own copy of the
// layer's effect (defaults for a kind the layer lacks) through integer controls (numbers,
// angles, lists, check boxes, radio buttons and colour wells, a number with a trackbar
// where the row has steps) and, on the two-dimensional pages, a colour and a blend mode
// (the stroke page also its gradient and pattern; the bevel its light's place on a circle).
// The three-dimensional page has sub-pages one indent deeper, each with a part of the same
// effect (its maps, textures, transparency and lights), some with sub-pages of their own.
// A blend mode, and a choice among a few settings, preview at once; other edits
// preview on the layer 250 ms after the last one (Automatic), or when asked (Manual); every
// preview, and OK, carries every page's effect, so switching pages or pressing OK loses no
// edit. A texture function's parameters reach the texture 500 ms after their last edit.
// OK puts the layer's effects back and applies the edited set as one undoable step;
// Cancel puts them back with no step. Time is given by the caller (milliseconds).
// Given a window for workers' notifications, a preview composes the layer on a worker
// (CEffectsPreviewThread) and shows the set when the composition is done; a newer preview
// aborts the one under way, and Cancel aborts any; OK hands the composition of the edited
// set, when there is one, to the layer with the set.
#include "platform/common/OCWorkerThread.h"
#include "platform/win/WinTypes.h"
#include "src/dialogs/controls/BlendModeList.h"
#include "src/dialogs/layereffects/EffectListItems.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEffectsPreviewThread;
class CLayerEffect;
class CLayerEffects;
namespace Kernel {
class CBaseBitmap;
class CGradient;
class CSpline;
}
class CLayer;
class CTavrinDoc;
class CFXTextureBitmap;

// How a page shows a control's value.
enum class EffectControlKind {
    Number, // an edit
    Angle,  // an edit of degrees with the angle control beside it
    Choice, // a list of the named choices; the value is the entry's index
    Check,  // a check box; the value is 0 or 1
    Radio,  // one radio button a named choice; the value is the chosen one's index
    Colour, // a colour well; the value is a Windows colour value (red in the low byte)
};

// The steps of a number's trackbar. Plain: 0..100, read and written by the row's own
// trackbar conversions.
enum class EffectSliderSteps { None, Percent, Wide, Large, LargeFromZero, Hundred, Persistence, Plain };

// How an edit of a texture function's parameter reaches the texture: after the pause of
// kFunctionDelay, or at once (the preview then follows as the row says).
enum class FunctionRefresh { None, Delayed, Now };

// What part of the effect a page edits: its own effect (the top pages) or a part of the
// three-dimensional effect of the page above it.
enum class EffectPagePart {
    Effect, Bump3D, Function, Advanced, Bump2D, Pattern3D, Pattern2D, Reflection, Transparency, Lighting
};

// A control of a page: a label, an integer range, and how it reads and writes the effect.
struct CEffectPageControl {
    std::string label;
    int lowest = 0;
    int highest = 100;
    std::function<int(const CLayerEffect&)> get;
    std::function<void(CLayerEffect&, int)> set;
    bool delayed = true; // false: the preview follows at once (a trackbar's always waits)
    EffectControlKind kind = EffectControlKind::Number;
    std::vector<std::string> choices = {};
    std::function<bool(const CLayerEffect&)> shown = {}; // empty: always shown
    EffectSliderSteps slider = EffectSliderSteps::None;
    std::function<int(const CLayerEffect&)> sliderGet = {}; // Plain trackbars
    std::function<void(CLayerEffect&, int)> sliderSet = {};
    int decimals = 0; // the value counts hundredths when 2
    FunctionRefresh function = FunctionRefresh::None;
    bool dragPreviews = true; // an angle row: the preview follows a drag of its control at once
    bool upDown = false;      // a number row with an up-down control stepping it by one
};

struct CEffectPageState;

struct CEffectPage {
    int kind = 0;
    std::unique_ptr<CLayerEffect> effect; // a sub-page's is null: it edits its top page's
    std::vector<CEffectPageControl> controls;
    int parent = -1;
    int indent = 0;
    EffectPagePart part = EffectPagePart::Effect;
    std::string name; // a sub-page's list name
    std::shared_ptr<CEffectPageState> state; // what the page keeps beside the effect
};

class CLayerEffectsDialogModel {
public:
    static constexpr int kPreviewDelay = 250;
    static constexpr int kFunctionDelay = 500;
    static const int kPageOrder[8];

    // Takes the document's active layer and a copy of its effects; null layer: no pages.
    CLayerEffectsDialogModel(CTavrinDoc& document, bool automatic);
    ~CLayerEffectsDialogModel();
    CLayerEffectsDialogModel(const CLayerEffectsDialogModel&) = delete;
    CLayerEffectsDialogModel& operator=(const CLayerEffectsDialogModel&) = delete;

    bool HasLayer() const { return m_layer != nullptr; }
    int GetPageCount() const { return int(m_pages.size()); }
    const CEffectPage& GetPage(int index) const { return m_pages[size_t(index)]; }
    std::string GetPageName(int index) const;
    // The page as the list shows it: its name, indent and check box.
    CEffectListItem GetListItem(int page) const;
    // The page shown first: the first enabled one in page order, else the first.
    int GetFirstPage() const;
    int GetSelected() const { return m_selected; }
    void Select(int page, long long now);

    // The effect the page edits: its own, or for a sub-page its top page's.
    const CLayerEffect& GetEffect(int page) const;
    // Whether the list shows a check box for the page (the function and advanced pages have
    // none and count as enabled).
    bool HasEnableCheck(int page) const;
    bool IsPageEnabled(int page) const;
    // Turning a page on turns on the pages above it; the two bump maps exclude each other.
    void SetPageEnabled(int page, bool enabled, long long now);
    int GetValue(int page, int control) const;
    // A number's trackbar: its last position (0 without one), its position, and a move of it
    // (the preview waits); answers the value the edit shows.
    int GetSliderLast(int page, int control) const;
    int GetSliderPosition(int page, int control) const;
    int SetSliderPosition(int page, int control, int position, long long now);
    // Clamps the value to the control's range, writes it, turns the page on and schedules
    // the preview (at once for an immediate control); answers the value used.
    int SetValue(int page, int control, int value, long long now);
    // The page's angle row, or -1.
    int GetAngleControl(int page) const;
    // The angle control reports its angle (degrees, counted the other way round): the angle
    // row takes it. While it is dragged the preview follows at once unless the row says it
    // waits; its release waits.
    void SetAngleFromControl(int page, double controlDegrees, bool dragging, long long now);
    // A light's place as the position control shows it: the angle (radians) and the
    // distance from the centre (0 straight above, 1 at the rim): the bevel's light, the
    // selected point light, a stripe's plane. Dragging waits for the preview; the release
    // previews at once.
    struct LightPlace {
        double angle = 0;
        double distance = 0;
    };
    bool HasLightPosition(int page) const;
    // Without a light: a default light's place.
    LightPlace GetLightPlace(int page) const;
    void SetLightPosition(int page, double angle, double distance, bool released, long long now);

    // The point lights of the lighting page: one tab each; Add appends a default light and
    // selects it, Delete removes the selected one while more than one is left. An effect
    // without lights gets a default one when the page is first selected, not before.
    bool HasLights(int page) const;
    int GetLightCount(int page) const;
    int GetSelectedLight(int page) const;
    void SelectLight(int page, int light);
    void AddLight(int page, long long now);
    bool CanDeleteLight(int page) const;
    void DeleteLight(int page, long long now);

    // The two-dimensional pages' colour (as a Windows colour value, red in the low byte) and
    // blend mode; each edit turns the page on.
    bool HasColour(int page) const;
    COLORREF GetColour(int page) const;
    void SetColour(int page, COLORREF colour, long long now);
    // The blend mode: the two-dimensional pages', the reflection and pattern map pages'.
    bool HasBlendMode(int page) const;
    // The modes the page's list offers: the reflection map's every mode of the list's defaults,
    // the others' without the painting-only modes, for the document's colour mode.
    BlendModeOptions GetBlendModeOptions(int page) const;
    int GetBlendMode(int page) const;
    void SetBlendMode(int page, int mode, long long now);
    bool IsStrokePage(int page) const;
    // The gradient well: the stroke's gradient (a CGradientSolid; turns the page on and
    // waits), the 3-D pattern's colours (wait kFunctionDelay and leave the page as it is).
    // Other pages ignore it; null for none.
    void SetGradient(int page, const Kernel::CGradient& gradient, long long now);
    const Kernel::CGradient* GetGradient(int page) const;
    // The pattern well (a 32-bit bitmap with alpha): the stroke's pattern, the 2-D bump and
    // pattern maps' and the reflection map's bitmaps; empty until there is one.
    void SetPattern(int page, const Kernel::CBaseBitmap& pattern, long long now);
    const CFXTextureBitmap& GetPattern(int page) const;
    // The 3-D bump map's contour: the curves of the surface texture's spline gradient, one,
    // or three (red, green, blue) when the texture is in colours; the channel (0 RGB, 1 red,
    // 2 green, 3 blue) tells which of three curves the page edits.
    bool HasContour(int page) const;
    std::vector<Kernel::CSpline> GetContour(int page) const;
    void SetContour(int page, const std::vector<Kernel::CSpline>& curves, long long now);
    int GetContourChannel(int page) const;
    void SetContourChannel(int page, int channel);
    // What a page shows of its wells and rows: the stroke's fill type picks the colour well,
    // the gradient (with its reverse, transparency, angle and scale; a contour has no angle
    // or scale) or the pattern; the map pages show their pattern, the 3-D pattern its gradient.
    enum class Well { Colour, Gradient, Pattern };
    bool IsWellShown(int page, Well well) const;
    bool IsControlShown(int page, int control) const;

    bool IsAutomatic() const { return m_automatic; }
    void SetAutomatic(bool automatic, long long now);
    bool IsPreviewPending() const { return m_pending; }
    bool IsManualEnabled() const { return !m_automatic && m_pending; }
    // When the next scheduled preview or function update falls due; none while nothing waits.
    std::optional<long long> GetPreviewDue() const;
    // Updates the textures and previews when the scheduled time has come.
    void Tick(long long now);
    // Applies every page's effect to the layer, recording no undo: at once, or with a window
    // for the workers' notifications once a worker composed it.
    void Preview();
    // The window that hears the preview workers (null: previews run at once); set before the
    // first preview.
    void SetPreviewWorkers(OCNotifyWindow* notify) { m_notify = notify; }
    // A preview worker's notification (its serial number), on the user-interface thread: a
    // finished composition of the latest preview is shown; every ended worker goes.
    void OnPreviewComposed(int serial);
    bool IsPreviewRunning() const { return m_current != nullptr; }
    // How many previews have run.
    int GetPreviewCount() const { return m_previews; }
    // The edited set: the layer's effects with every page's effect in place.
    CLayerEffects Edited() const;

    void Ok();
    void Cancel();

private:
    // Schedules the preview the delay (milliseconds) from now; Manual: marks it pending.
    void Changed(int delay, long long now);
    CLayerEffect& Effect(int page);
    // The top page, then the three-dimensional effect's sub-pages below it.
    void AddPages(int kind, const CLayerEffect* own);
    int AddSubPage(int parent, EffectPagePart part, std::string name, std::shared_ptr<CEffectPageState> state);
    void SetPartEnabled(int page, bool enabled);
    // A row was edited: the preview, or the texture function's update, follows as it says.
    void RowEdited(int page, int control, bool delayed, long long now);
    // A function parameter reaches its texture after the pause; the preview follows at once.
    void FunctionEdited(int page, long long now);
    // The texture functions kept by the texture pages take their place in the textures.
    void ApplyFunctions();
    // The waiting function edits reach their textures and turn their pages on.
    void ApplyWaitingFunctions();
    // Turns the page and the pages above it on.
    void TurnOn(int page);
    // Turns the page's effect on and schedules the preview.
    void PageEdited(int page, bool delayed, long long now);
    // Aborts the preview workers and lets them go.
    void StopPreviewWorkers();
    // A composition of the layer with the set, for OK: the worker's under way for it (waited
    // for), else the one the layer holds; null without one.
    std::shared_ptr<const CLayer> CompositionOf(const CLayerEffects& effects);

    CTavrinDoc& m_document;
    CLayer* m_layer = nullptr;
    std::unique_ptr<CLayerEffects> m_saved;
    std::vector<CEffectPage> m_pages;
    int m_selected = 0;
    bool m_automatic;
    bool m_pending = false;
    std::optional<long long> m_due;
    std::optional<long long> m_functionDue;
    std::vector<int> m_functionPages; // the pages whose function edits wait
    int m_previews = 0;
    OCNotifyWindow* m_notify = nullptr;
    std::vector<std::unique_ptr<CEffectsPreviewThread>> m_workers;
    CEffectsPreviewThread* m_current = nullptr;
    int m_serials = 0;
};
