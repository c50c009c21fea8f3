/*
 * Carries out changes to one existing hotspot and makes them undoable in two ways. The edit
 * command swaps the hotspot's state with one it holds, so it needs no record. Move, resize and
 * properties act on the selected hotspot and store its earlier state in an undo record before
 * touching it. Move and resize share a helper that adds the view hints, while properties may ask a
 * dialog first.
 */
#include "src/commands/imagemaps/ImageMapChangeCmds.h"

#include "platform/schema/OCFF.h"
#include "src/commands/imagemaps/ImageMapCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoImageMaps.h"

IMPLEMENT_SERIAL(EditImageMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(MoveImageMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(ResizeImageMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(SetImageMapPropertiesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

std::string EditImageMapText() { return ImageMapCommandStrings::Text(ImageMapCommandStrings::IDS_EDIT_IMAGE_MAP); }

// Records the selected hotspot's state in an edit record kept in the slot and applies the
// change between the views' before and after hints; NothingDone without one.
template <class Change>
int ChangeSelectedImageMap(CTavrinDoc* document, Kernel::CPtr<CUndoEvent>& slot, Change change)
{
    CImageMap* map = document ? GetImageMaps(*document).GetSelectedImageMap() : nullptr;
    if (!map) return CmdResult::NothingDone;
    document->BeginEdit();
    document->SetModifiedAndUpdateAll(Hint::ImageMapAboutToBeEdited);
    // The record must see the hotspot before the change runs. If no record can be created, the
    // change still goes ahead and the slot keeps what it had.
    if (const auto record = CreateUndoRecord<CUndoEditImageMap>(document, UndoType::EditImageMap)) {
        record->AddImageMap(map);
        slot = record;
    }
    change(*map);
    document->SetModifiedAndUpdateAll(Hint::ImageMapEdited);
    document->EndEdit();
    return CmdResult::Done;
}

} // namespace

// --- Edit (swap) ---

EditImageMapCmd::EditImageMapCmd() = default;

EditImageMapCmd::EditImageMapCmd(CImageMap* map, std::unique_ptr<CImageMap> state, bool updateViews)
    : m_map(map), m_state(std::move(state)), m_updateViews(updateViews)
{
}

EditImageMapCmd::~EditImageMapCmd() = default;

void EditImageMapCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    const auto* source = dynamic_cast<const EditImageMapCmd*>(&other);
    if (!source) return;
    m_map = source->m_map;
    // The state is cloned because each swap replaces it; both commands still point at the same
    // hotspot.
    m_state = source->m_state ? source->m_state->Clone() : nullptr;
    m_updateViews = source->m_updateViews;
}

std::string EditImageMapCmd::GetDescription(int) const { return EditImageMapText(); }

int EditImageMapCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !m_map || !m_state) return CmdResult::NothingDone;
    if (m_updateViews) document->SetModifiedAndUpdateAll(Hint::ImageMapAboutToBeEdited);
    // The clone has to come before Assign, which overwrites the old state. With state A on the
    // hotspot and B held here, one call leaves B on the hotspot and A held, and the next call
    // reverses that, which is why Undo and Redo can simply call Do.
    std::unique_ptr<CImageMap> previous = m_map->Clone();
    m_map->Assign(*m_state);
    m_state = std::move(previous);
    if (m_updateViews) document->SetModifiedAndUpdateAll(Hint::ImageMapEdited);
    return CmdResult::Done;
}

// --- Move ---

void MoveImageMapCmd::Serialize(CArchive& ar)
{
    // The same calls serve loading and saving, so changing their order or types changes the stored
    // format.
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_offset);
}

void MoveImageMapCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const MoveImageMapCmd*>(&other)) m_offset = source->m_offset;
}

std::string MoveImageMapCmd::GetDescription(int) const
{
    return ImageMapCommandStrings::Text(ImageMapCommandStrings::IDS_MOVE_IMAGE_MAP);
}

int MoveImageMapCmd::Do()
{
    return ChangeSelectedImageMap(GetDocument(), m_record, [this](CImageMap& map) { map.Offset(m_offset.cx, m_offset.cy); });
}

// --- Resize ---

void ResizeImageMapCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_rect);
}

void ResizeImageMapCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const ResizeImageMapCmd*>(&other)) m_rect = source->m_rect;
}

std::string ResizeImageMapCmd::GetDescription(int) const
{
    return ImageMapCommandStrings::Text(ImageMapCommandStrings::IDS_RESIZE_IMAGE_MAP);
}

int ResizeImageMapCmd::Do()
{
    return ChangeSelectedImageMap(GetDocument(), m_record, [this](CImageMap& map) { map.SetRect(m_rect); });
}

// --- Properties ---

ImageMapPropertiesDialog& GetImageMapPropertiesDialog()
{
    // One hook shared by the callers, empty until a dialog is assigned through the returned
    // reference.
    static ImageMapPropertiesDialog dialog;
    return dialog;
}

void SetImageMapPropertiesCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_url);
    OCFF::Serialize(ar, m_altText);
}

void SetImageMapPropertiesCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    const auto* source = dynamic_cast<const SetImageMapPropertiesCmd*>(&other);
    if (!source) return;
    m_url = source->m_url;
    m_altText = source->m_altText;
}

std::string SetImageMapPropertiesCmd::GetDescription(int) const { return EditImageMapText(); }

int SetImageMapPropertiesCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CImageMap* map = document ? GetImageMaps(*document).GetSelectedImageMap() : nullptr;
    if (!map) return CmdResult::NothingDone;
    // The dialog edits copies, so cancelling returns before the document or the members are
    // touched. The dialog starts from the hotspot's current values, not from those given to the
    // constructor, and with no dialog installed those current values replace the members.
    if (IsInteractive()) {
        std::string url = map->GetUrl(), altText = map->GetAltText();
        const ImageMapPropertiesDialog& dialog = GetImageMapPropertiesDialog();
        if (dialog && !dialog(url, altText)) return CmdResult::Cancelled;
        m_url = std::move(url);
        m_altText = std::move(altText);
    }
    document->BeginEdit();
    // Recorded ahead of the setters below, so that the record holds the old URL and text.
    if (const auto record = CreateUndoRecord<CUndoEditImageMap>(document, UndoType::EditImageMap)) {
        record->AddImageMap(map);
        m_record = record;
    }
    map->SetUrl(m_url);
    map->SetAltText(m_altText);
    // Marks the document modified without the before and after hints that move and resize send to
    // the views.
    document->SetModifiedFlag(true);
    document->EndEdit();
    return CmdResult::Done;
}
