/*
 * Erases the area of similar colour around a seed by painting it with the Clear blend mode. The
 * constructor stores the seed in the preferences' unit, and Do converts it back to pixels, so a
 * recorded step follows its unit rather than fixed pixels. BuildFloodArea gives the mask, a
 * background layer is promoted when needed, and FillEditTarget does the erasing and adds its own
 * undo record to the command.
 */
#include "src/commands/edit/paint/FloodEraseCmd.h"

#include "platform/raster/BlendMode.h"
#include "src/commands/edit/paint/EditTargetPainter.h"
#include "src/commands/edit/paint/FloodArea.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/lifecycle/BackgroundPromotion.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CFloodEraseCmd, CCmd, VERSIONABLE_SCHEMA | 11)

CFloodEraseCmd::CFloodEraseCmd() { ResetParams(); }

CFloodEraseCmd::CFloodEraseCmd(CPoint seed, int tolerance, int opacity, bool antialiased, bool contiguous, bool sampleMerged)
    : m_tolerance(tolerance), m_opacity(opacity), m_contiguous(contiguous), m_sampleMerged(sampleMerged), m_antialiased(antialiased)
{
    // The seed is kept as three plain members rather than a RecordedSeed, because the schema binds
    // each parameter to a member of its own.
    const RecordedSeed recorded = RecordedSeed::FromPixels(*this, seed);
    m_unit = recorded.unit;
    m_seedX = recorded.x;
    m_seedY = recorded.y;
}

const CParamSchema<CFloodEraseCmd>& CFloodEraseCmd::Schema()
{
    static const CParamSchema<CFloodEraseCmd> schema(11, {
        ParamField<&CFloodEraseCmd::m_unit>("Unit", DWORD(CCmd::kPixelUnit)),
        ParamField<&CFloodEraseCmd::m_seedX>("SeedX", 0.0),
        ParamField<&CFloodEraseCmd::m_seedY>("SeedY", 0.0),
        ParamField<&CFloodEraseCmd::m_tolerance>("Tolerance", 0).Range(0, 255),
        ParamField<&CFloodEraseCmd::m_opacity>("Opacity", 0).Range(0, 100),
        ParamField<&CFloodEraseCmd::m_contiguous>("Contiguous", false),
        ParamField<&CFloodEraseCmd::m_sampleMerged>("SampleMerged", false),
        ParamField<&CFloodEraseCmd::m_antialiased>("AntiAliased", false).Since(11),
    });
    return schema;
}

std::string CFloodEraseCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_FLOOD_ERASER); }

int CFloodEraseCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    const CPoint seed = RecordedSeed{m_unit, m_seedX, m_seedY}.ToPixels(*this);
    const CRect canvas = document->GetCanvasRect();
    // A replayed seed can fall outside the canvas of a smaller document; the command then stops
    // before the search.
    if (!canvas.PtInRect(seed)) return CmdResult::NothingDone;
    const std::unique_ptr<CRegion> area = BuildFloodArea(*document, seed, m_tolerance, m_antialiased, m_contiguous, m_sampleMerged);
    if (!area) return CmdResult::NothingDone;
    // An empty area still counts as done, but returning here keeps a background layer from being
    // promoted with nothing to erase.
    if (area->IsEmpty()) return CmdResult::Done;
    // Erasing needs transparency: the background becomes an ordinary layer in this step.
    if (document->IsBackgroundLayer(layer)) AddUndoEvent(PromoteBackgroundLayer(*document, *layer).get());
    // The strength of the erasing comes from m_opacity in the settings, 40 percent becoming 102 of
    // 255, so the fill itself stays at 255.
    CSolidFill clear(0, 255);
    // The area limits the erasing, so the whole canvas can serve as the rectangle. It cannot be
    // empty here, since the seed was found inside it.
    FillEditTarget(*this, *document, clear, area.get(), canvas, {BlendMode::Clear, m_opacity, false});
    return CmdResult::Done;
}
