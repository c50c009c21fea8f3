/*
 * Holds a gradient fill of its own together with an opacity and a blend mode, and paints it
 * through FillEditTarget when Do runs. The fill is owned by one command at a time: the constructor
 * takes it over, CopyFrom clones it and Serialize replaces it on reading.
 */
#include "src/commands/edit/paint/GradientFillCmd.h"

#include "platform/schema/OCFF.h"
#include "src/commands/edit/paint/EditTargetPainter.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CGradientFillCmd, CCmd, VERSIONABLE_SCHEMA | 11)

namespace {
constexpr int kGradientSchema = 11;

std::unique_ptr<CGradientFill> CloneFill(const CGradientFill* fill)
{
    // A null fill gives a null copy, so callers need no check of their own. The cast relies on a
    // gradient fill's Clone giving a gradient fill again.
    return std::unique_ptr<CGradientFill>(fill ? static_cast<CGradientFill*>(fill->Clone()) : nullptr);
}
} // namespace

CGradientFillCmd::CGradientFillCmd() = default;

CGradientFillCmd::CGradientFillCmd(std::unique_ptr<CGradientFill> fill, int opacity, DWORD blendMode)
    : m_fill(std::move(fill)), m_opacity(opacity), m_blendMode(blendMode)
{
}

CGradientFillCmd::~CGradientFillCmd() = default;

void CGradientFillCmd::Serialize(CArchive& ar)
{
    // Preset to the current schema for storing; when loading, the value is what the branch for
    // schema 10 below tests.
    int schema = kGradientSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_fill.get());
    } else {
        m_fill.reset(static_cast<CGradientFill*>(ar.ReadOwnedObject(CGradientFill::GetThisClass())));
        // Older archives: the fill read is replaced by its copy.
        if (schema == 10) m_fill = CloneFill(m_fill.get());
    }
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::Serialize(ar, m_blendMode);
}

std::string CGradientFillCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_GRADIENT_FILL);
}

void CGradientFillCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CGradientFillCmd*>(&other); source && source != this) {
        // A deep copy, so neither command can change or free the other's fill.
        m_fill = CloneFill(source->m_fill.get());
        m_opacity = source->m_opacity;
        m_blendMode = source->m_blendMode;
    }
}

int CGradientFillCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !m_fill) return CmdResult::NothingDone;
    const CRegion* selection = document->GetSelectionRegion();
    // An empty selection is treated like none: the whole canvas is filled with no mask, rather
    // than nothing at all.
    const bool selected = selection && !selection->IsEmpty();
    FillEditTarget(*this, *document, *m_fill, selected ? selection : nullptr,
                   selected ? selection->GetBounds() : document->GetCanvasRect(),
                   {int(m_blendMode), m_opacity, layer->IsTransparencyLocked()});
    return CmdResult::Done;
}
