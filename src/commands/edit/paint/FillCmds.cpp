/*
 * Builds a colour or pattern fill, or an outline ring, and paints it through FillEditTarget. Both
 * commands hold their options as schema parameters and, while interactive, let EditParams replace
 * them from a dialog hook before anything is painted. The fill pattern is the exception: it is one
 * value shared by all fill commands and not a parameter. For an outline, the selection or the
 * layer's alpha gives an edge region, and growing and shrinking copies of that edge gives the ring
 * used as the paint's mask. The fill dialog's last choice is also kept in the user's registry.
 */
#include "src/commands/edit/paint/FillCmds.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/kernel/ColourOrder.h"
#include "src/commands/edit/paint/EditTargetPainter.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/SettingTypes.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CFillCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CStrokeCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// One pattern serves the whole program and stays null until SetFillPattern or an accepted fill
// dialog stores one. Returning a reference lets callers replace it in place.
Kernel::CPtr<LockedBitmap>& FillPattern()
{
    static Kernel::CPtr<LockedBitmap> pattern;
    return pattern;
}

// Inflate's polygon shape and its number of sides, for round outlines.
constexpr int kPolygonShape = 2;
// The sides of the polygon that stands in for a circle when an edge is grown or shrunk.
constexpr int kPolygonSides = 24;
constexpr int kSubtract = 2;

// The layer's opaque pixels as a mask region at the layer's place; null without alpha.
std::unique_ptr<CRegion> OpaquePixels(const CLayer& layer)
{
    const LockedBitmap* bitmap = layer.GetBitmap();
    if (!bitmap) return nullptr;
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    // The loop below copies one byte per pixel, so it needs an alpha channel of 8 bits; other
    // layouts give no region.
    if (!layout.HasAlpha() || layout.bitsPerChannel != 8) return nullptr;
    const Kernel::CPtr<LockedBitmap> mask = CRegion::NewMaskBitmap(bitmap->Width(), bitmap->Height(), 0, 8);
    if (!mask) return nullptr;
    // Picks the alpha sample out of each pixel: with 4 channels and alphaIndex 3, pixel x = 2
    // reads index 2 * 4 + 3 = 11. Partly transparent pixels keep their value, so the mask has soft
    // edges where the layer has them.
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x)
            mask->GetRow(y)[x] = bitmap->GetRow(y)[x * layout.channels + layout.alphaIndex];
    auto region = std::make_unique<CRegion>(8);
    // Placing the mask at the layer's top left puts the region in document coordinates, the same
    // as a selection.
    region->AttachBitmap(layer.GetBounds().TopLeft(), mask.get());
    return region;
}

// Grows the region by a positive amount or shrinks it by a negative one. It works on a copy
// because OutlineRing still needs the edge itself.
std::unique_ptr<CRegion> Inflated(const CRegion& edge, int amount)
{
    auto copy = std::make_unique<CRegion>(edge);
    copy->Inflate(amount, kPolygonShape, kPolygonSides);
    return copy;
}

// The ring of the outline around the edge; null for an unknown position.
std::unique_ptr<CRegion> OutlineRing(const CRegion& edge, int width, int position)
{
    std::unique_ptr<CRegion> ring;
    switch (position) {
    // The grown shape minus the edge leaves a band lying wholly beyond the edge.
    case CStrokeCmd::Outside:
        ring = Inflated(edge, width);
        ring->Combine(edge, kSubtract);
        break;
    case CStrokeCmd::Centred:
        // The width is split so that odd values lose nothing: width 5 grows by 2 and shrinks by 3,
        // width 2 does 1 and 1. Halving both sides with plain division would make a width of 5
        // only 4 wide.
        ring = Inflated(edge, width / 2);
        ring->Combine(*Inflated(edge, -((width + 1) / 2)), kSubtract);
        break;
    // The edge minus its shrunken copy leaves a band within the edge.
    case CStrokeCmd::Inside:
        ring = std::make_unique<CRegion>(edge);
        ring->Combine(*Inflated(edge, -width), kSubtract);
        break;
    default:
        break;
    }
    return ring;
}

} // namespace

// The hooks live in a function static, so they exist on first use whatever the order of static
// initialisation.
PaintCommandHooks& GetPaintCommandHooks()
{
    static PaintCommandHooks hooks;
    return hooks;
}

// --- Fill ---

CFillCmd::CFillCmd() { ResetParams(); }

// Sets every parameter itself, so it does not call ResetParams as the default constructor does.
CFillCmd::CFillCmd(int fillType, DWORD blendMode, int opacity, bool preserveTransparency, DWORD colour)
    : m_fillType(fillType), m_blendMode(blendMode), m_opacity(opacity), m_preserveTransparency(preserveTransparency),
      m_colour(colour)
{
}

const CParamSchema<CFillCmd>& CFillCmd::Schema()
{
    // The number here matches the one in IMPLEMENT_SERIAL above; keep the two in step when the
    // parameters change.
    static const CParamSchema<CFillCmd> schema(10, {
        ParamField<&CFillCmd::m_fillType>("FillType", int(Colour)),
        ParamField<&CFillCmd::m_blendMode>("BlendMode", DWORD(0)),
        ParamField<&CFillCmd::m_opacity>("Opacity", 100).Range(0, 100),
        ParamField<&CFillCmd::m_preserveTransparency>("PreserveTransparency", false),
        ParamField<&CFillCmd::m_colour>("Colour", DWORD(0xFFFFFF)),
    });
    return schema;
}

std::string CFillCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_FILL); }

void CFillCmd::SetFillPattern(Kernel::CPtr<LockedBitmap> pattern) { FillPattern() = std::move(pattern); }

const Kernel::CPtr<LockedBitmap>& CFillCmd::GetFillPattern() { return FillPattern(); }

namespace {

// The fill dialog's last choice; read values are corrected as the dialog would allow them.
constexpr RegistryName kFillDialogSection{"Preferences\\Fill Dialog"};
// The fill type is held to the two enum values, so a stored 7 reads as Pattern (1).
constexpr IntSetting kLastFillType{kFillDialogSection, RegistryName{"Fill Type"}, CFillCmd::Colour,
                                   ValueRule::Clamp, CFillCmd::Colour, CFillCmd::Pattern};
constexpr IntSetting kLastBlendMode{kFillDialogSection, RegistryName{"BlendMode"}, 0};
constexpr IntSetting kLastOpacity{kFillDialogSection, RegistryName{"Opacity"}, 100, ValueRule::Clamp, 0, 100};
constexpr BoolSetting kLastPreserve{kFillDialogSection, RegistryName{"Preserve Transparency"}, false};
constexpr IntSetting kLastFillColour{kFillDialogSection, RegistryName{"Fill Colour"}, 0xFFFFFF};

} // namespace

// The pattern is not stored in the registry, so choice.pattern comes back null, even when the
// stored type is Pattern. preserveEnabled likewise keeps its default of true.
FillChoice LoadLastFillChoice()
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    FillChoice choice;
    choice.fillType = ReadSetting(registry, kLastFillType);
    choice.blendMode = DWORD(ReadSetting(registry, kLastBlendMode));
    choice.opacity = ReadSetting(registry, kLastOpacity);
    choice.preserveTransparency = ReadSetting(registry, kLastPreserve);
    choice.colour = DWORD(ReadSetting(registry, kLastFillColour));
    return choice;
}

void SaveLastFillChoice(const FillChoice& choice)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    WriteSetting(registry, kLastFillType, choice.fillType);
    WriteSetting(registry, kLastBlendMode, int(choice.blendMode));
    WriteSetting(registry, kLastOpacity, choice.opacity);
    WriteSetting(registry, kLastFillColour, int(choice.colour));
    // On a locked layer EditParams forces the flag to true; writing that value would replace the
    // user's own last choice.
    if (choice.preserveEnabled) WriteSetting(registry, kLastPreserve, choice.preserveTransparency);
}

bool CFillCmd::EditParams()
{
    const CTavrinDoc* document = GetDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const bool locked = layer && layer->IsTransparencyLocked();
    // A locked layer shows the flag as set and not changeable, whatever the parameter says. The
    // current pattern travels along so that the dialog can show or replace it.
    FillChoice choice{m_fillType, m_blendMode, m_opacity, locked || m_preserveTransparency, !locked, m_colour,
                      FillPattern()};
    const auto& dialog = GetPaintCommandHooks().fillDialog;
    // Cancelling returns before the registry, the parameters or the shared pattern has been
    // changed.
    if (dialog && !dialog(choice)) return false;
    SaveLastFillChoice(choice);
    m_fillType = choice.fillType;
    m_blendMode = choice.blendMode;
    m_opacity = choice.opacity;
    m_colour = choice.colour;
    m_preserveTransparency = choice.preserveTransparency;
    // This changes the pattern for later fill commands too, not just for this one.
    FillPattern() = choice.pattern;
    return true;
}

int CFillCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || layer->ArePixelsLocked() ||
        (document->GetEditTarget() == EditTarget::LayerPixels && !layer->IsRasterLayer()))
        return CmdResult::NothingDone;
    // The dialog comes after the layer checks, so that the user is not asked in vain, and before
    // the fill is built, since it can change the type and colour.
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;

    std::unique_ptr<CFill> fill;
    // The fill itself is fully opaque; m_opacity is applied once, as the percentage in the paint
    // settings. The bitmap fill gets a raw pointer to the shared pattern, which must stay in place
    // until the paint is over.
    if (m_fillType == Colour) fill = std::make_unique<CSolidFill>(m_colour, 255);
    else if (m_fillType == Pattern && FillPattern()) fill = std::make_unique<CBitmapFill>(FillPattern().get());
    if (!fill) return CmdResult::NothingDone; // a pattern fill without a pattern
    const CRegion* selection = document->GetSelectionRegion();
    // Without a selection, or with an empty one, a null region and an empty rectangle are passed,
    // which FillEditTarget takes as the whole edit target.
    const bool selected = selection && !selection->IsEmpty();
    FillEditTarget(*this, *document, *fill, selected ? selection : nullptr, selected ? selection->GetBounds() : CRect(),
                        {int(m_blendMode), m_opacity, m_preserveTransparency});
    return CmdResult::Done;
}

// --- Outline ---

CStrokeCmd::CStrokeCmd() { ResetParams(); }

const CParamSchema<CStrokeCmd>& CStrokeCmd::Schema()
{
    static const CParamSchema<CStrokeCmd> schema(10, {
        ParamField<&CStrokeCmd::m_width>("Width", 2),
        ParamField<&CStrokeCmd::m_position>("Position", int(Outside)),
        ParamField<&CStrokeCmd::m_colour>("Colour", DWORD(0)),
        ParamField<&CStrokeCmd::m_blendMode>("BlendMode", DWORD(0)),
        ParamField<&CStrokeCmd::m_opacity>("Opacity", 100).Range(0, 100),
        ParamField<&CStrokeCmd::m_preserveTransparency>("PreserveTransparency", false),
    });
    return schema;
}

std::string CStrokeCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_FILL); }

bool CStrokeCmd::EditParams()
{
    const CTavrinDoc* document = GetDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // The choice is open to the user just when the layer's own pixels are edited and their
    // transparency is not locked.
    const bool enabled = layer && !layer->IsTransparencyLocked() && document->GetEditTarget() == EditTarget::LayerPixels;
    StrokeChoice choice{m_width, m_position, m_colour, m_blendMode, m_opacity, m_preserveTransparency, enabled};
    const auto& dialog = GetPaintCommandHooks().strokeDialog;
    if (dialog && !dialog(choice)) return false;
    m_width = choice.width;
    m_position = choice.position;
    m_colour = choice.colour;
    m_blendMode = choice.blendMode;
    m_opacity = choice.opacity;
    m_preserveTransparency = choice.preserveTransparency;
    return true;
}

int CStrokeCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // A raster layer is required for every edit target here, whereas CFillCmd asks for one just
    // when the layer's pixels are the target.
    if (!layer || layer->IsAdjustmentLayer() || !layer->IsRasterLayer()) return CmdResult::NothingDone;
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;

    const CRegion* selection = document->GetSelectionRegion();
    // The selection is copied because the extent of the edge is changed below, and the document's
    // selection must stay as it is.
    std::unique_ptr<CRegion> edge =
        selection && !selection->IsEmpty() ? std::make_unique<CRegion>(*selection) : OpaquePixels(*layer);
    if (!edge) return CmdResult::NothingDone;
    // Room on the canvas for an outline that grows beyond the edge's mask.
    edge->SetExtent(document->GetCanvasRect());
    edge->ExpandToRect();
    const std::unique_ptr<CRegion> ring = OutlineRing(*edge, m_width, m_position);
    // An unknown position gives a null ring. Testing before BeginEdit means that this return
    // leaves no edit open.
    if (!ring || ring->IsEmpty()) return CmdResult::NothingDone;
    document->BeginEdit();
    CSolidFill fill(m_colour, 255);
    // The ring serves as the mask and its bounds as the rectangle. The ring is not empty here, so
    // the rectangle does not fall back to the whole target.
    FillEditTarget(*this, *document, fill, ring.get(), ring->GetBounds(),
                        {int(m_blendMode), m_opacity, m_preserveTransparency});
    document->EndEdit();
    return CmdResult::Done;
}
