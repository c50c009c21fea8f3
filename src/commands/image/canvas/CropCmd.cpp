/*
 * Cuts the document to a rectangle and makes its top-left corner the new origin. Do works out the
 * rectangle, records and crops the web maps, then either shifts the frame items of an animation or
 * crops the layers themselves, and goes on to the channels, the selection, the size and the
 * resolution. The rectangle stays in old canvas coordinates throughout, so each step that uses it
 * runs on content that has not been moved yet.
 */
#include "src/commands/image/canvas/CropCmd.h"

#include "platform/geom2d/O2DTypes.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/canvas/FrameItemShift.h"
#include "src/commands/image/canvas/WebMapRecords.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"

IMPLEMENT_SERIAL(CCropCmd, CCmd, VERSIONABLE_SCHEMA | 11)

namespace {
constexpr int kCropPixelUnit = 7;
constexpr int kCropInchUnit = 1;
constexpr int kAllColourChannels = 7;
} // namespace

// The print size and its unit are kept beside the schema's fields, which is why CopyFrom copies
// them separately.
CCropCmd::CCropCmd(const CRect& rect, double printWidth, double printHeight, int printUnit, bool deleteOutside)
    : CCropCmd()
{
    m_deleteOutside = deleteOutside;
    m_cropToSelection = false;
    m_unit = kPixelUnit;
    m_left = rect.left, m_top = rect.top, m_right = rect.right, m_bottom = rect.bottom;
    m_printWidth = printWidth;
    m_printHeight = printHeight;
    m_printUnit = printUnit;
}

const CParamSchema<CCropCmd>& CCropCmd::Schema()
{
    // Delete outside counts from schema 11 on; the other fields carry no such limit.
    static const CParamSchema<CCropCmd> schema(11, {
        ParamField<&CCropCmd::m_deleteOutside>("DeleteOutside", true).Since(11),
        ParamField<&CCropCmd::m_cropToSelection>("CropToSelection", true),
        ParamField<&CCropCmd::m_unit>("Unit", 0),
        ParamField<&CCropCmd::m_left>("Left", 0.0),
        ParamField<&CCropCmd::m_top>("Top", 0.0),
        ParamField<&CCropCmd::m_right>("Right", 0.0),
        ParamField<&CCropCmd::m_bottom>("Bottom", 0.0),
    });
    return schema;
}

std::string CCropCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(m_cropToSelection ? ImageCommandStrings::IDS_CROP_TO_SELECTION
                                                       : ImageCommandStrings::IDS_CROP);
}

void CCropCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CCropCmd*>(&other)) {
        m_printWidth = source->m_printWidth;
        m_printHeight = source->m_printHeight;
        m_printUnit = source->m_printUnit;
    }
}

int CCropCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const CRegion* selection = document->GetSelectionRegion();
    const bool selected = selection && !selection->IsEmpty();
    CRect rect;
    // A given rectangle is converted to pixels and rounded but not cut to the canvas, while the
    // selection's bounds are. With crop to selection and nothing selected neither branch applies,
    // and the size test below ends the command before anything is changed.
    if (!m_cropToSelection)
        rect = ConvertRect(O2DDblRect(m_left, m_top, m_right, m_bottom), m_unit, kPixelUnit).Round();
    else if (selected)
        rect = selection->GetBounds() & document->GetCanvasRect();
    if (rect.Width() <= 0 || rect.Height() <= 0) return CmdResult::NothingDone;

    LeavePaintToSelectMode(*document);
    document->BeginEdit();
    const auto add = [this](const Kernel::CPtr<CUndoEvent>& record) {
        if (record) AddUndoEvent(record.get());
    };
    add(CUndoFactory::CreateUndoEvent(document, UndoType::FormatChange));
    // Recorded now although the selection is only dropped further down, because the layer fill
    // still needs it.
    if (selected) add(CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit));
    CropWebMaps(*this, rect);

    if (document->GetFrameCount() > 0) {
        // An animation keeps its layers whole: only the frame positions move.
        add(ShiftFrameItems(*document, CPoint(-rect.left, -rect.top)));
    } else {
        const auto record = CreateUndoRecord<CUndoEditLayer>(document, UndoType::EditLayer);
        std::unique_ptr<CRegion> outside;
        // The bounds of a selection that is not rectangular also take in pixels outside it. The
        // inverted copy covers those, so that they can be cleared as well; a given rectangle needs
        // no such fill.
        if (m_cropToSelection && selected) {
            outside = std::make_unique<CRegion>(*selection);
            outside->Invert();
        }
        const COLORREF background = GetPreferences().GetBackColour(EditTarget::LayerPixels);
        for (int i = 0; i < document->GetLayerCount(); ++i) {
            CLayer* layer = document->GetLayer(i);
            // Each layer joins the record before the fill and the crop alter it.
            if (record) record->AddLayer(*layer);
            // The fill goes before the crop because the region is in the old canvas's coordinates.
            if (outside) layer->FillColour(background, 100, outside.get(), kAllColourChannels);
            layer->Crop(rect, m_deleteOutside);
        }
        add(record);
    }
    for (int i = 0; i < document->GetChannelCount(); ++i) {
        CSelectionChannel* channel = document->GetChannel(i);
        const auto record = CreateUndoRecord<UndoAlphaChannelEdit>(document, UndoType::AlphaChannelEdit);
        // As with the layers, the channel is recorded before its region is clipped.
        if (record) record->SetChannel(*channel);
        add(record);
        if (CRegion* region = channel->GetRegion()) region->ClipToRect(rect);
    }
    if (selected) {
        document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
        document->SetSelectionRegion(nullptr);
        document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    }
    document->SetSize(rect.Size());
    // The resolution is the new width in pixels divided by the print width in inches: 600 pixels
    // at 4 inches give 150. The print height only has to be nonzero and does not enter the result.
    // A print unit of pixels leaves the resolution alone.
    if (m_printWidth != 0 && m_printHeight != 0 && m_printUnit != kCropPixelUnit)
        document->SetResolution(rect.Width() /
                                (m_printWidth * GetUnitFactor(kCropInchUnit) / GetUnitFactor(m_printUnit)));
    // In an animation only the frame items were shifted above, so the current frame is applied
    // again to bring the layers to their new positions.
    if (CFrame* frame = document->GetCurrentFrame()) document->ApplyFrameToLayers(*frame);
    CHintFormatChange hint;
    hint.m_formatChanged = true;
    document->SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
    document->EndEdit();
    return CmdResult::Done;
}
