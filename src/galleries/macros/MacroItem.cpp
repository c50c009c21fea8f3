/*
 * Keeps a macro's steps as an ordered list, copies them by cloning and stores them in an archive.
 * Steps are found by identity, not by content, and inserting and removing both rest on that
 * search. No step in the list may be null, since copying calls each one unchecked.
 */
#include "src/galleries/macros/MacroItem.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"

#include <algorithm>

IMPLEMENT_SERIAL(CMacroItem, CGalleryItem, VERSIONABLE_SCHEMA | 10)

namespace {
// The least a stored step takes: its class tag.
constexpr ULONGLONG kMinStepBytes = 2;
} // namespace

CMacroItem::CMacroItem(const CMacroItem& other) : CGalleryItem(other) { Assign(other); }

void CMacroItem::Assign(const CGalleryItem& other)
{
    CGalleryItem::Assign(other);
    const auto* macro = dynamic_cast<const CMacroItem*>(&other);
    // Another kind of item passes on only its base part. Assigning a macro to itself must stop
    // here, or the clear below would wipe the steps to be cloned.
    if (!macro || macro == this) return;
    m_commands.clear();
    // A step whose Clone gives null is left out, so the copy can be shorter.
    for (const Kernel::CPtr<CCmd>& command : macro->m_commands)
        if (Kernel::CPtr<CCmd> clone = command->Clone()) m_commands.push_back(clone);
}

int CMacroItem::FindCommand(const CCmd* command) const
{
    const auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                    [command](const Kernel::CPtr<CCmd>& step) { return step.get() == command; });
    return found == m_commands.end() ? -1 : int(found - m_commands.begin());
}

void CMacroItem::InsertCommand(CCmd* command, const CCmd* after)
{
    // Not found is -1, which puts the step at position 0; after index 2 it goes to 3.
    const int index = FindCommand(after);
    m_commands.emplace(m_commands.begin() + (index + 1), command);
}

bool CMacroItem::RemoveCommand(const CCmd* command)
{
    const int index = FindCommand(command);
    if (index < 0) return false;
    m_commands.erase(m_commands.begin() + index);
    return true;
}

void CMacroItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(11);
        CGalleryItem::Serialize(ar);
        ar << LONG(m_commands.size());
        for (const Kernel::CPtr<CCmd>& command : m_commands) ar.WriteObject(command.get());
        return;
    }
    LONG schema = 0, count = 0;
    ar >> schema;
    CGalleryItem::Serialize(ar);
    ar >> count;
    // Checked before the cast below, which would turn -1 into a huge unsigned number.
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, {});
    // A count of 1000 needs at least 2000 bytes in the archive, so a damaged count is caught
    // before memory is reserved for it.
    ar.EnsureAvailable(ULONGLONG(count), kMinStepBytes);
    std::vector<Kernel::CPtr<CCmd>> commands;
    commands.reserve(size_t(count));
    for (LONG i = 0; i < count; ++i) {
        Kernel::CPtr<CCmd> command(static_cast<CCmd*>(ar.ReadOwnedObject(RUNTIME_CLASS(CCmd))));
        if (!command) AfxThrowArchiveException(CArchiveException::badClass, {});
        commands.push_back(command);
    }
    // The steps are replaced only once all have been read, so an exception on the way leaves the
    // old ones.
    m_commands = std::move(commands);
}
