/*
 * Carries out edits of a document's slice grid as undoable commands. Each Do checks its document
 * and its line or cell first, so a NothingDone result leaves no undo event and no modified flag
 * behind. After that the order is fixed: record the grid, change it, mark the document modified.
 * Recording later would save the changed grid, and undo would bring back nothing.
 */
#include "src/tools/slices/SliceCmds.h"

#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/tools/slices/SliceToolStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoImageSlice.h"

IMPLEMENT_SERIAL(CreateImageSliceCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(DeleteImageSliceCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(MoveImageSliceCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(SetImageSlicePropertiesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// Takes the slice grid's record before a change.
void RecordSliceGrid(CCmd& command, CTavrinDoc& document)
{
    // Without a record from the factory the command still goes on to change the grid, only with no
    // undo event added.
    if (const auto record = CreateUndoRecord<CUndoImageSlice>(&document, UndoType::ImageSlice))
        command.AddUndoEvent(record.get());
}

bool IsLineIndex(const CTavrinDoc& document, bool vertical, int index)
{
    // The negative test refuses the -1 of a default-built command. The size is cast to int so that
    // the comparison stays signed.
    return index >= 0 && index < int(GetSliceGrid(document).GetSlices(vertical).Positions().size());
}
} // namespace

std::string CreateImageSliceCmd::GetDescription(int) const { return SliceToolStrings::Text(SliceToolStrings::NewImageSlice); }

int CreateImageSliceCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const CSize canvas = document->GetSize();
    // Both ends count as inside: on a canvas 200 wide a vertical line may stand at 0 to 200, while
    // 201 and the default -1 are refused.
    if (m_position < 0 || m_position > (m_vertical ? canvas.cx : canvas.cy)) return CmdResult::NothingDone;
    RecordSliceGrid(*this, *document);
    GetSliceGrid(*document).AddImageSliceLine(m_vertical, m_position);
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}

std::string DeleteImageSliceCmd::GetDescription(int) const { return SliceToolStrings::Text(SliceToolStrings::DeleteImageSlice); }

int DeleteImageSliceCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !IsLineIndex(*document, m_vertical, m_index)) return CmdResult::NothingDone;
    RecordSliceGrid(*this, *document);
    GetSliceGrid(*document).RemoveImageSliceLine(m_vertical, m_index);
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}

std::string MoveImageSliceCmd::GetDescription(int) const { return SliceToolStrings::Text(SliceToolStrings::NewImageSlice); }

int MoveImageSliceCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !IsLineIndex(*document, m_vertical, m_index)) return CmdResult::NothingDone;
    RecordSliceGrid(*this, *document);
    // The position is not held to the canvas here. CSliceMt::EndTrack sends a delete instead when
    // a line is dropped outside.
    GetSliceGrid(*document).MoveImageSliceLine(m_vertical, m_index, m_position);
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}

ImageSlicePropertiesDialog& GetImageSlicePropertiesDialog()
{
    // Made on the first call and returned by reference, so assigning to the result installs the
    // dialog for later commands.
    static ImageSlicePropertiesDialog dialog;
    return dialog;
}

// The row and column stay out of the archive, so a command loaded into a default-built object
// keeps -1, -1 and its Do finds no cell. The order of the fields is the stored format.
void SetImageSlicePropertiesCmd::Serialize(CArchive& ar)
{
    int schema = 10;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_url);
    OCFF::Serialize(ar, m_altText);
}

void SetImageSlicePropertiesCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // A source of another class gives null here, and then only the CCmd part is copied.
    if (const auto* source = dynamic_cast<const SetImageSlicePropertiesCmd*>(&other)) {
        m_row = source->m_row;
        m_column = source->m_column;
        m_url = source->m_url;
        m_altText = source->m_altText;
    }
}

std::string SetImageSlicePropertiesCmd::GetDescription(int) const
{
    return SliceToolStrings::Text(SliceToolStrings::EditImageSlice);
}

void SetImageSlicePropertiesCmd::SetLink(std::string url, std::string altText)
{
    m_url = std::move(url);
    m_altText = std::move(altText);
}

int SetImageSlicePropertiesCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // This points into the grid, so nothing between here and the writes below may rebuild the
    // cells.
    CImageSlice* cell = GetSliceGrid(*document).GetImageSlice(m_row, m_column);
    if (!cell) return CmdResult::NothingDone;
    if (IsInteractive()) {
        // The dialog edits copies that start from the cell's link, not from the command's.
        // Cancelling therefore leaves cell and command as they were, and no undo event is added.
        // On confirmation, SetLink replaces whatever link the command held before.
        std::string url = cell->url, altText = cell->altText;
        const ImageSlicePropertiesDialog& dialog = GetImageSlicePropertiesDialog();
        if (dialog && !dialog(url, altText)) return CmdResult::Cancelled;
        SetLink(std::move(url), std::move(altText));
    }
    RecordSliceGrid(*this, *document);
    cell->url = m_url;
    cell->altText = m_altText;
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}

void RegisterImageSliceCommands(CommandRegistry& registry)
{
    AddCommandClass<CreateImageSliceCmd>(registry);
    AddCommandClass<DeleteImageSliceCmd>(registry);
    AddCommandClass<MoveImageSliceCmd>(registry);
    AddCommandClass<SetImageSlicePropertiesCmd>(registry);
}
