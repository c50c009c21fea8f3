/*
 * Turns a stored quick shape into an outline and paints it through PaintIntoEditTarget, which adds
 * the undo record to this command. Do reads the colour from the preferences when it runs, so
 * running the same command again can give another colour. The shape, its rectangle and the paint
 * options are members, which Serialize carries in one fixed order for both directions.
 */
#include "src/commands/edit/paint/DrawShapeCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/schema/OCFF.h"
#include "src/commands/edit/paint/EditTargetPainter.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/util/paintcontext/WinPaintContext.h"

namespace {
constexpr int kSchema = 11;
}

IMPLEMENT_SERIAL(CDrawShapeCmd, CCmd, VERSIONABLE_SCHEMA | kSchema)

CDrawShapeCmd::CDrawShapeCmd(std::unique_ptr<O2DQuickShape> shape, const CRect& units, bool antialiased, int opacity,
                             DWORD blendMode)
    : m_shape(std::move(shape)), m_units(units), m_antialiased(antialiased), m_opacity(opacity), m_blendMode(blendMode)
{
}

void CDrawShapeCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    // Storing writes the shape through a borrowed pointer; reading hands the new object to
    // m_shape, which owns it.
    if (ar.IsStoring())
        ar.WriteObject(m_shape.get());
    else
        m_shape.reset(static_cast<O2DQuickShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(O2DQuickShape))));
    OCFF::Serialize(ar, m_units);
    OCFF::Serialize(ar, m_antialiased);
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::Serialize(ar, m_blendMode);
}

std::string CDrawShapeCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_DRAW_SHAPE);
}

int CDrawShapeCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const int target = document ? document->GetEditTarget() : EditTarget::LayerPixels;
    if (!m_shape || !layer || (target == EditTarget::LayerPixels && !layer->IsRasterLayer()))
        return CmdResult::NothingDone;

    O2DOutline outline;
    m_shape->GetOutline(outline, m_units);
    // The opacity goes into the fill as 0 to 255 (50 gives 12750 / 100 = 127). The painter
    // settings below therefore say 100 percent; passing m_opacity there too would apply it twice.
    CSolidFill fill(GetPreferences().GetForeColour(target), m_opacity * 255 / 100);
    const bool painted = PaintIntoEditTarget(
        *this, *document, fill, document->GetSelectionRegion(),
        {int(m_blendMode), 100, layer->IsTransparencyLocked(), m_antialiased}, [&outline](WinPaintContext& context) {
            // The outline is in 1/32 pixel, so x = 64 lands on document pixel 2. The scale is
            // popped again after the fill to leave the painter's context as it was handed over.
            context.PushTransform(O2DLtScale(1.0 / kUnitsPerPixel));
            context.FillOutline(outline);
            context.PopTransform();
        });
    return painted ? CmdResult::Done : CmdResult::NothingDone;
}
