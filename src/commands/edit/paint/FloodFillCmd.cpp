/*
 * A click becomes a replayable command: the constructor turns the seed pixel into a unit and a
 * position, Schema lists the plain fields, and Do turns the position back into a pixel, builds the
 * flood area and paints it through FillEditTarget. The pattern is not among the schema's fields;
 * the constructor and CopyFrom set it. The colour is not recorded either, so a replay paints with
 * the foreground colour of that moment.
 */
#include "src/commands/edit/paint/FloodFillCmd.h"

#include "src/commands/edit/paint/EditTargetPainter.h"
#include "src/commands/edit/paint/FloodArea.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CFloodFillCmd, CCmd, VERSIONABLE_SCHEMA | 11)

CFloodFillCmd::CFloodFillCmd() { ResetParams(); }

CFloodFillCmd::CFloodFillCmd(CTavrinDoc* document, CPoint seed, const FloodFillSettings& settings,
                             Kernel::CPtr<LockedBitmap> pattern)
    : m_tolerance(settings.tolerance), m_fillType(settings.fillType), m_opacity(settings.opacity),
      m_blendMode(settings.blendMode), m_contiguous(settings.contiguous), m_sampleMerged(settings.sampleMerged),
      m_antialiased(settings.antialiased), m_pattern(std::move(pattern))
{
    // RecordedSeed::FromPixels is handed this command, so the document is attached before the seed
    // is converted.
    SetDocument(document);
    const RecordedSeed recorded = RecordedSeed::FromPixels(*this, seed);
    m_unit = recorded.unit;
    m_seedX = recorded.x;
    m_seedY = recorded.y;
}

const CParamSchema<CFloodFillCmd>& CFloodFillCmd::Schema()
{
    static const CParamSchema<CFloodFillCmd> schema(11, {
        ParamField<&CFloodFillCmd::m_unit>("Unit", DWORD(CCmd::kPixelUnit)),
        ParamField<&CFloodFillCmd::m_seedX>("SeedX", 0.0),
        ParamField<&CFloodFillCmd::m_seedY>("SeedY", 0.0),
        ParamField<&CFloodFillCmd::m_tolerance>("Tolerance", 0),
        ParamField<&CFloodFillCmd::m_fillType>("FillType", 0),
        ParamField<&CFloodFillCmd::m_opacity>("Opacity", 100).Range(0, 100),
        ParamField<&CFloodFillCmd::m_blendMode>("BlendMode", DWORD(0)),
        ParamField<&CFloodFillCmd::m_contiguous>("Contiguous", false),
        ParamField<&CFloodFillCmd::m_sampleMerged>("SampleMerged", false),
        ParamField<&CFloodFillCmd::m_reserved>("Reserved", false),
        ParamField<&CFloodFillCmd::m_antialiased>("AntiAliased", false).Since(11),
    });
    return schema;
}

std::string CFloodFillCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_FLOOD_FILL); }

void CFloodFillCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    // The base copy is followed by this one because the pattern is no schema field. Both commands
    // then share one bitmap through the counted pointer.
    if (const auto* source = dynamic_cast<const CFloodFillCmd*>(&other)) m_pattern = source->m_pattern;
}

int CFloodFillCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    const CPoint seed = RecordedSeed{m_unit, m_seedX, m_seedY}.ToPixels(*this);
    const CRect canvas = document->GetCanvasRect();
    // PtInRect leaves out the right and bottom edges: on a canvas from 0 to 100, a seed at x = 99
    // is accepted and one at x = 100 is not.
    if (!canvas.PtInRect(seed)) return CmdResult::NothingDone;
    const std::unique_ptr<CRegion> area = BuildFloodArea(*document, seed, m_tolerance, m_antialiased, m_contiguous, m_sampleMerged);
    if (!area) return CmdResult::NothingDone;
    // An empty area counts as Done with nothing painted, while a null one above gives NothingDone.
    if (area->IsEmpty()) return CmdResult::Done;

    std::unique_ptr<CFill> fill;
    // Type 0 takes an opaque solid colour; the command's opacity is applied later by
    // FillEditTarget. Any other type needs the pattern, and without one the fill stays null and Do
    // ends before painting.
    if (m_fillType == 0)
        fill = std::make_unique<CSolidFill>(GetPreferences().GetForeColour(document->GetEditTarget()), 255);
    else if (m_pattern)
        fill = std::make_unique<CBitmapFill>(m_pattern.get());
    if (!fill) return CmdResult::Done;
    FillEditTarget(*this, *document, *fill, area.get(), canvas,
                   {int(m_blendMode), m_opacity, layer->IsTransparencyLocked()});
    return CmdResult::Done;
}
