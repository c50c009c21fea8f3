#pragma once
// CLayerEffectsDialogModel: what the Layer Effects dialog decides. It lists one page per
// effect kind in the fixed order drop shadow, inner shadow, outer glow, inner glow, bevel
// and emboss, colour fill, stroke, three-dimensional; each page edits its own copy of the
// layer's effect (defaults for a kind the layer lacks) through integer controls (numbers,
// angles, lists, check boxes and radio buttons) and, on the two-dimensional pages, a colour and a blend mode
// (the stroke page also its gradient and pattern; the bevel its light's place on a circle).
// A blend mode, and a choice among a few settings, preview at once; other edits
// preview on the layer 250 ms after the last one (Automatic), or when asked (Manual); every
// preview, and OK, carries every page's effect, so switching pages or pressing OK loses no
// edit. OK puts the layer's effects back and applies the edited set as one undoable step;
// Cancel puts them back with no step. Time is given by the caller (milliseconds).
#include "platform/win/WinTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CLayerEffect;
class CLayerEffects;
namespace Kernel {
class CBaseBitmap;
class CGradientSolid;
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
};

// A control of a page: a label, an integer range, and how it reads and writes the effect.
struct CEffectPageControl {
    std::string label;
    int lowest = 0;
    int highest = 100;
    int (*get)(const CLayerEffect&) = nullptr;
    void (*set)(CLayerEffect&, int) = nullptr;
    bool delayed = true; // false: the preview follows at once
    EffectControlKind kind = EffectControlKind::Number;
    std::vector<std::string> choices = {};
    bool (*shown)(const CLayerEffect&) = nullptr; // null: always shown
};

struct CEffectPage {
    int kind = 0;
    std::unique_ptr<CLayerEffect> effect;
    std::vector<CEffectPageControl> controls;
};

class CLayerEffectsDialogModel {
public:
    static constexpr int kPreviewDelay = 250;
    static const int kPageOrder[8];

    // Takes the document's active layer and a copy of its effects; null layer: no pages.
    CLayerEffectsDialogModel(CTavrinDoc& document, bool automatic);
    ~CLayerEffectsDialogModel();

    bool HasLayer() const { return m_layer != nullptr; }
    // The document's colour mode, for the blend modes offered.
    int GetColourMode() const;
    int GetPageCount() const { return int(m_pages.size()); }
    const CEffectPage& GetPage(int index) const { return m_pages[size_t(index)]; }
    std::string GetPageName(int index) const;
    // The page shown first: the first enabled one in page order, else the first.
    int GetFirstPage() const;
    int GetSelected() const { return m_selected; }
    void Select(int page, long long now);

    bool IsPageEnabled(int page) const;
    void SetPageEnabled(int page, bool enabled, long long now);
    int GetValue(int page, int control) const;
    // Clamps the value to the control's range, writes it, turns the page on and schedules
    // the preview (at once for an immediate control); answers the value used.
    int SetValue(int page, int control, int value, long long now);
    // The page's angle row, or -1.
    int GetAngleControl(int page) const;
    // The angle control reports its angle (degrees, counted the other way round): the angle
    // row takes it. While it is dragged the preview follows at once; its release waits.
    void SetAngleFromControl(int page, double controlDegrees, bool dragging, long long now);
    // The bevel's light as the position control shows it: the angle (radians) and the
    // distance from the centre (0 straight above, 1 at the rim). Dragging waits for the
    // preview; the release previews at once.
    bool HasLightPosition(int page) const;
    double GetLightAngle(int page) const;
    double GetLightDistance(int page) const;
    void SetLightPosition(int page, double angle, double distance, bool released, long long now);

    // The two-dimensional pages' colour (as a Windows colour value, red in the low byte) and
    // blend mode; each edit turns the page on.
    bool HasColour(int page) const;
    COLORREF GetColour(int page) const;
    void SetColour(int page, COLORREF colour, long long now);
    int GetBlendMode(int page) const;
    void SetBlendMode(int page, int mode, long long now);
    // The stroke page's gradient and pattern (a 32-bit bitmap with alpha); other pages ignore them.
    bool IsStrokePage(int page) const;
    void SetStrokeGradient(int page, const Kernel::CGradientSolid& gradient, long long now);
    void SetStrokePattern(int page, const Kernel::CBaseBitmap& pattern, long long now);
    // The stroke's own pattern (empty until it has one).
    const CFXTextureBitmap& GetStrokePattern(int page) const;
    // What a page shows of its wells and rows: the stroke's fill type picks the colour well,
    // the gradient (with its reverse, transparency, angle and scale; a contour has no angle
    // or scale) or the pattern.
    enum class Well { Colour, Gradient, Pattern };
    bool IsWellShown(int page, Well well) const;
    bool IsControlShown(int page, int control) const;

    bool IsAutomatic() const { return m_automatic; }
    void SetAutomatic(bool automatic, long long now);
    bool IsPreviewPending() const { return m_pending; }
    bool IsManualEnabled() const { return !m_automatic && m_pending; }
    // When the scheduled preview falls due; none while nothing waits.
    std::optional<long long> GetPreviewDue() const { return m_due; }
    // Previews when the scheduled time has come.
    void Tick(long long now);
    // Applies every page's effect to the layer, recording no undo.
    void Preview();
    // How many previews have run.
    int GetPreviewCount() const { return m_previews; }
    // The edited set: the layer's effects with every page's effect in place.
    CLayerEffects Edited() const;

    void Ok();
    void Cancel();

private:
    void Changed(bool delayed, long long now);
    // Turns the page's effect on and schedules the preview.
    void PageEdited(int page, bool delayed, long long now);

    CTavrinDoc& m_document;
    CLayer* m_layer = nullptr;
    std::unique_ptr<CLayerEffects> m_saved;
    std::vector<CEffectPage> m_pages;
    int m_selected = 0;
    bool m_automatic;
    bool m_pending = false;
    std::optional<long long> m_due;
    int m_previews = 0;
};
