/*
 * Keeps the default keys and the keys in force of each command, and finds the command that a key
 * reaches within a context. Lookups walk the sub-contexts and their rows in order, and the first
 * match wins. Finding a command does not consult the exclusions, so a caller asks AllowShortcut
 * first.
 */
#include "platform/ui/core/AcceleratorDefs.h"

#include "platform/ui/core/VirtualKeys.h"

#include <stdexcept>

namespace OndixACC {

AcceleratorDef::AcceleratorDef(int displayTextId, std::string name, int commandId, std::int64_t flags)
    : m_displayTextId(displayTextId), m_name(std::move(name)), m_commandId(commandId), m_flags(flags)
{
}

void AcceleratorDef::AddDefaultKey(int virtualKey, int modifiers)
{
    m_defaultKeys.push_back({virtualKey, modifiers});
    // The keys in force follow the defaults only until the user changes them; after that a new
    // default is recorded for ResetKeys but does not take effect.
    if (!m_customised) m_keys = m_defaultKeys;
}

void AcceleratorDef::SetKeys(std::vector<KeyBinding> keys)
{
    m_keys = std::move(keys);
    // The comparison includes the order of the keys, so the default keys in another order count as
    // customised, while setting exactly the defaults clears the mark.
    m_customised = m_keys != m_defaultKeys;
}

void AcceleratorDef::ResetKeys()
{
    m_keys = m_defaultKeys;
    m_customised = false;
}

bool AcceleratorDef::IsExtended(int virtualKey)
{
    switch (virtualKey) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_SNAPSHOT: case VK_INSERT: case VK_DELETE:
    case VK_LWIN: case VK_RWIN: case VK_APPS:
    case VK_DIVIDE: case VK_NUMLOCK:
        return true;
    default:
        return false;
    }
}

bool ShortcutExclusion::Matches(const Shortcut& shortcut) const
{
    // The -1 wildcard works only on the exclusion's side; a shortcut's own modifiers are always
    // taken literally.
    return shortcut.m_virtualKey == m_shortcut.m_virtualKey &&
           (m_shortcut.m_modifiers == -1 || shortcut.m_modifiers == m_shortcut.m_modifiers);
}

ContextDef::ContextDef(int nameId, int contextId, int accelResourceId, std::vector<SubContextDef> subContexts,
                       std::vector<ShortcutExclusion> exclusions, const OCResourceModule* module)
    : m_nameId(nameId), m_module(module), m_accelResourceId(accelResourceId), m_subContexts(std::move(subContexts)),
      m_contextId(contextId), m_exclusions(std::move(exclusions))
{
}

// The pointer leads into a sub-context's vector, so it holds only until rows or sub-contexts are
// added or removed.
AcceleratorDef* ContextDef::FindAcceleratorByCommand(int commandId)
{
    for (SubContextDef& sub : m_subContexts) {
        for (AcceleratorDef& row : sub.m_rows) {
            if (row.m_commandId == commandId) return &row;
        }
    }
    return nullptr;
}

int ContextDef::FindCommandByShortcut(const Shortcut& shortcut) const
{
    // The whole mask has to be equal, the extended bit included: Ctrl+Home is reached only by a
    // binding with modifiers 2 + 8 = 10, not by one with 2.
    const KeyBinding key{shortcut.m_virtualKey, shortcut.m_modifiers};
    for (const SubContextDef& sub : m_subContexts) {
        for (const AcceleratorDef& row : sub.m_rows) {
            for (const KeyBinding& binding : row.GetKeys()) {
                if (binding == key) return row.m_commandId;
            }
        }
    }
    return 0;
}

bool ContextDef::AllowShortcut(const Shortcut& shortcut) const
{
    for (const ShortcutExclusion& exclusion : m_exclusions) {
        if (exclusion.m_type == EXCLUDE_ALWAYS && exclusion.Matches(shortcut)) return false;
    }
    // Shift and the extended bit do not count here. During text editing Shift+A (1) and Delete (8)
    // are refused and stay with the text, while Ctrl+C (2) passes.
    return !m_textEditing || (shortcut.m_modifiers & (MOD_CONTROL | MOD_ALT)) != 0;
}

void ContextList::push_back(std::unique_ptr<ContextDef> context)
{
    // Refusing null here is what lets Find and the index operator dereference entries without a
    // check.
    if (!context) throw std::invalid_argument("Null pointer in 'push_back()'");
    m_contexts.push_back(std::move(context));
}

ContextDef* ContextList::Find(int contextId) const
{
    // Ids are not checked for duplicates when contexts are appended, so the earliest one with the
    // id is found.
    for (const auto& context : m_contexts) {
        if (context->m_contextId == contextId) return context.get();
    }
    return nullptr;
}

} // namespace OndixACC
