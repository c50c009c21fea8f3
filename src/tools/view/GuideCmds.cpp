/*
 * Adds, deletes and moves document guides as undoable commands. Each Do picks the guide set by
 * m_vertical, records the guides, changes the positions, has the view redraw and marks the
 * document modified. Delete and move check their index before recording, so a refused command
 * leaves no undo record.
 */
#include "src/tools/view/GuideCmds.h"

#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/view/ViewToolStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoGuideEdit.h"
#include "src/view/docview/TavrinView.h"

// VERSIONABLE_SCHEMA lets the archive pass on records of other versions, which Serialize then
// tells apart. Each number matches the schema that the class's Serialize writes.
IMPLEMENT_SERIAL(AddGuideCmd, CCmd, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(DeleteGuideCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(MoveGuideCmd, CCmd, VERSIONABLE_SCHEMA | 11)

namespace {
// Schema 11 stores a guide's position as a double, older ones as an unsigned long.
void SerializeGuidePosition(CArchive& ar, int storedSchema, double& position)
{
    if (ar.IsStoring() || storedSchema >= 11) {
        OCFF::Serialize(ar, position);
        return;
    }
    // The old value must be read in the type it was written in; a stored 120 becomes 120.0.
    unsigned long whole = 0;
    OCFF::Serialize(ar, whole);
    position = double(whole);
}

// Takes the guides' record before a change.
void RecordGuides(CCmd& command, CTavrinDoc& document)
{
    // Without a record the caller still goes on with its change.
    if (const auto record = CreateUndoRecord<CUndoGuideEdit>(&document, UndoType::GuideEdit))
        command.AddUndoEvent(record.get());
}

void InvalidateGuideInView(const CCmd& command, const CGuides& guides, int index)
{
    // With no parent, or one that is not a CTavrinView, the redraw is skipped and the command
    // still takes effect.
    if (auto* view = dynamic_cast<CTavrinView*>(command.GetDialogParent())) view->InvalidateGuide(guides, index);
}

std::string GuideText(UINT id) { return OCResString(id, ViewToolStrings::Module()).str(); }
} // namespace

// --- AddGuideCmd ---

AddGuideCmd::AddGuideCmd(double position, bool vertical) : m_position(position), m_vertical(vertical) {}

void AddGuideCmd::Serialize(CArchive& ar)
{
    // This is the schema written on storing. On loading, the call below replaces it with the
    // stored one, which decides how the position is read.
    int schema = 11;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    SerializeGuidePosition(ar, schema, m_position);
}

void AddGuideCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // A command of another class passes on only its base part. The copy keeps m_vertical, which a
    // stored command loses.
    if (const auto* source = dynamic_cast<const AddGuideCmd*>(&other)) {
        m_position = source->m_position;
        m_vertical = source->m_vertical;
    }
}

std::string AddGuideCmd::GetDescription(int) const { return GuideText(ViewToolStrings::AddGuide); }

int AddGuideCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CGuides& guides = document->GetGuides(m_vertical);
    RecordGuides(*this, *document);
    guides.Positions().push_back(m_position);
    // The new guide has an index only after the push: with two guides before, it is 2.
    InvalidateGuideInView(*this, guides, guides.GetCount() - 1);
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}

// --- DeleteGuideCmd ---

DeleteGuideCmd::DeleteGuideCmd(int index, bool vertical) : m_index(DWORD(index)), m_vertical(vertical) {}

void DeleteGuideCmd::Serialize(CArchive& ar)
{
    int schema = 10;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    // The index travels as an unsigned long, and the last line takes over what was loaded.
    unsigned long index = m_index;
    OCFF::Serialize(ar, index);
    m_index = DWORD(index);
}

void DeleteGuideCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const DeleteGuideCmd*>(&other)) {
        m_index = source->m_index;
        m_vertical = source->m_vertical;
    }
}

std::string DeleteGuideCmd::GetDescription(int) const { return GuideText(ViewToolStrings::DeleteGuideStep); }

int DeleteGuideCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CGuides& guides = document->GetGuides(m_vertical);
    // The constructor's cast turns -1 into 0xFFFFFFFF, so this one comparison refuses negative
    // indexes too.
    if (m_index >= DWORD(guides.GetCount())) return CmdResult::NothingDone;
    RecordGuides(*this, *document);
    // The redraw has to come before the erase, after which m_index would name the next guide or
    // none.
    InvalidateGuideInView(*this, guides, int(m_index));
    guides.Positions().erase(guides.Positions().begin() + m_index);
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}

// --- MoveGuideCmd ---

MoveGuideCmd::MoveGuideCmd(int index, bool vertical, double position)
    : m_index(index), m_position(position), m_vertical(vertical)
{
}

void MoveGuideCmd::Serialize(CArchive& ar)
{
    int schema = 11;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    SerializeGuidePosition(ar, schema, m_position);
}

void MoveGuideCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const MoveGuideCmd*>(&other)) {
        m_index = source->m_index;
        m_position = source->m_position;
        m_vertical = source->m_vertical;
    }
}

std::string MoveGuideCmd::GetDescription(int) const { return GuideText(ViewToolStrings::MoveGuide); }

int MoveGuideCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CGuides& guides = document->GetGuides(m_vertical);
    // Also refuses the default of -1, which loading leaves in place.
    if (m_index < 0 || m_index >= guides.GetCount()) return CmdResult::NothingDone;
    RecordGuides(*this, *document);
    // Called before and after the change, so that both the place the guide leaves and the one it
    // reaches are redrawn.
    InvalidateGuideInView(*this, guides, m_index);
    guides.Positions()[size_t(m_index)] = m_position;
    InvalidateGuideInView(*this, guides, m_index);
    document->SetModifiedFlag(true);
    return CmdResult::Done;
}

void RegisterGuideCommands(CommandRegistry& registry)
{
    AddCommandClass<AddGuideCmd>(registry);
    AddCommandClass<DeleteGuideCmd>(registry);
    AddCommandClass<MoveGuideCmd>(registry);
}
