/*
 * Resizes the canvas by moving the content, never by scaling it. Do settles the size and the
 * offset, drops the selection and hands the work to ResizeCanvas, which takes the layer and
 * channel undo records first, then moves layers, channels, frame items and web maps, and sets the
 * document size near the end. The background layer is treated apart throughout: it is cropped to
 * the new canvas and then extended to fill it.
 */
#include "src/commands/image/canvas/CanvasSizeCmd.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/canvas/CanvasDialogHooks.h"
#include "src/commands/image/canvas/FrameItemShift.h"
#include "src/commands/image/canvas/WebMapRecords.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoMove.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CCanvasSizeCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::function<bool(CCanvasSizeCmd& command)>& CanvasSizeDialogHook()
{
    static std::function<bool(CCanvasSizeCmd& command)> hook;
    return hook;
}

CCanvasSizeCmd::CCanvasSizeCmd(CSize size, bool relative, int anchor) : CCanvasSizeCmd()
{
    m_width = size.cx;
    m_height = size.cy;
    m_relative = relative;
    m_anchor = anchor;
}

// The anchor passed on here is a placeholder, since m_useOffset makes Do take the stored offset
// instead.
CCanvasSizeCmd::CCanvasSizeCmd(CSize size, CPoint offset) : CCanvasSizeCmd(size, false, 0)
{
    m_offset = offset;
    m_useOffset = true;
}

const CParamSchema<CCanvasSizeCmd>& CCanvasSizeCmd::Schema()
{
    // Negative sizes are within range because a relative size may shrink the canvas; Do checks the
    // final size.
    static const CParamSchema<CCanvasSizeCmd> schema(10, {
        ParamField<&CCanvasSizeCmd::m_width>("Width", 0).Range(-kLargestSide, kLargestSide),
        ParamField<&CCanvasSizeCmd::m_height>("Height", 0).Range(-kLargestSide, kLargestSide),
        ParamField<&CCanvasSizeCmd::m_relative>("Relative", false),
        ParamField<&CCanvasSizeCmd::m_anchor>("Anchor", 4),
    });
    return schema;
}

std::string CCanvasSizeCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(ImageCommandStrings::IDS_CANVAS_SIZE);
}

bool CCanvasSizeCmd::EditParams()
{
    const auto& dialog = CanvasSizeDialogHook();
    return dialog && dialog(*this);
}

void CCanvasSizeCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    // The offset and its flag are not among the schema's fields, so they are copied here; without
    // them a copy would place the content by its anchor.
    if (const auto* source = dynamic_cast<const CCanvasSizeCmd*>(&other)) {
        m_offset = source->m_offset;
        m_useOffset = source->m_useOffset;
    }
}

// Splits the anchor into a column and a row and gives each axis none, half or all of the size
// difference. From 100 x 80 to 201 x 60 the differences are 101 and -20, so anchor 4 gives (50,
// -10) and anchor 8 gives (101, -20). An anchor outside 0 to 8 acts as top-left.
CPoint CCanvasSizeCmd::GetAnchorOffset(CSize oldSize, CSize newSize, int anchor)
{
    if (anchor < 0 || anchor > 8) return CPoint(0, 0);
    const int column = anchor % 3, row = anchor / 3;
    const int dx = newSize.cx - oldSize.cx, dy = newSize.cy - oldSize.cy;
    return CPoint(column == 0 ? 0 : column == 1 ? dx / 2 : dx, row == 0 ? 0 : row == 1 ? dy / 2 : dy);
}

int CCanvasSizeCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    CSize newSize(m_width, m_height);
    // A relative size is added to the present one: -20 x 10 on a 100 x 80 canvas gives 80 x 90.
    if (m_relative) newSize = newSize + document->GetSize();
    // The size dialogs' limits hold for the canvas the command makes, however it was given.
    if (newSize.cx < 1 || newSize.cy < 1 || newSize.cx > kLargestSide || newSize.cy > kLargestSide)
        return CmdResult::NothingDone;
    document->BeginEdit();
    LeavePaintToSelectMode(*document);
    // The selection is recorded before it is dropped, and the two hints must enclose the change so
    // that views hear of it before and after.
    if (document->GetSelectionRegion()) {
        if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit))
            AddUndoEvent(record.get());
        document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
        document->SetSelectionRegion(nullptr);
        document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    }
    // GetSize still returns the old size here, which the anchor needs; ResizeCanvas replaces it.
    ResizeCanvas(*document, newSize,
                 m_useOffset ? m_offset : GetAnchorOffset(document->GetSize(), newSize, m_anchor));
    CHintFormatChange hint;
    hint.m_formatChanged = true;
    document->SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
    document->EndEdit();
    return CmdResult::Done;
}

void CCanvasSizeCmd::ResizeCanvas(CTavrinDoc& document, CSize newSize, CPoint offset)
{
    // Stays null when the document has no layers or its bottom layer is an ordinary one; every
    // layer then simply moves.
    CLayer* background = document.GetLayerCount() > 0 && document.IsBackgroundLayer(document.GetBottomLayer())
                             ? document.GetBottomLayer()
                             : nullptr;
    const auto add = [this](const Kernel::CPtr<CUndoEvent>& record) {
        if (record) AddUndoEvent(record.get());
    };
    add(CUndoFactory::CreateUndoEvent(&document, UndoType::FormatChange));
    if (background) {
        const auto record = CreateUndoRecord<CUndoEditLayer>(&document, UndoType::EditLayer);
        if (record) record->AddLayer(*background);
        add(record);
    }
    // One move record serves all the layers but the background. It is made at the first such
    // layer, so a document with only a background adds none.
    Kernel::CPtr<CUndoMove> moves;
    for (int i = 0; i < document.GetLayerCount(); ++i) {
        CLayer* layer = document.GetLayer(i);
        if (layer == background) continue;
        if (!moves) moves = CreateUndoRecord<CUndoMove>(&document, UndoType::Move);
        if (moves) moves->AddLayer(*layer, CSize(offset.x, offset.y));
    }
    add(moves);
    for (int i = 0; i < document.GetChannelCount(); ++i) {
        const auto record = CreateUndoRecord<UndoAlphaChannelEdit>(&document, UndoType::AlphaChannelEdit);
        if (record) record->SetChannel(*document.GetChannel(i));
        add(record);
    }

    const CRect canvas(CPoint(0, 0), newSize);
    for (int i = 0; i < document.GetLayerCount(); ++i) {
        CLayer* layer = document.GetLayer(i);
        layer->Offset(offset);
        // The crop comes after the move because the rectangle is in the new canvas's coordinates.
        if (layer == background) layer->Crop(canvas, true);
    }
    for (int i = 0; i < document.GetChannelCount(); ++i)
        if (CRegion* region = document.GetChannel(i)->GetRegion()) region->Offset(offset);
    add(ShiftFrameItems(document, offset));
    // The records must be taken before OffsetWebMaps changes what they are to restore.
    for (const Kernel::CPtr<CUndoEvent>& record : TakeWebMapRecords(document)) add(record);
    OffsetWebMaps(document, offset);
    document.SetSize(newSize);
    // Has to follow SetSize, as the layer is extended to the canvas the document has at that
    // moment.
    if (background) document.ExtendBackgroundToCanvas(GetPreferences().GetBackColour(EditTarget::LayerPixels));
}
