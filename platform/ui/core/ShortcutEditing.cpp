/*
 * Edits the key lists of a context's accelerator rows and converts the customised ones to and from
 * text. Each edit looks up the row by command id, changes a copy of its keys and hands the whole
 * list back through SetKeys. AssignKey uses RemoveKey to take the key from other rows first, so a
 * key it assigns is not left with two commands. Reading text parses a complete line before
 * touching the row, so a bad line leaves its command as it was.
 */
#include "platform/ui/core/ShortcutEditing.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace OndixACC {

namespace {

// A key's modifiers are Shift, Ctrl, Alt and the extended-key bit.
constexpr int kAllModifiers = MOD_SHIFT | MOD_CONTROL | MOD_ALT | MOD_EXTENDED;
constexpr int kMaxVirtualKey = 0xFE;

bool ReadKeyNumber(std::string_view text, int& value)
{
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "86x" stops at the x and fails, as does a number too
    // large for int. A minus sign is accepted here, so callers check the range themselves.
    return error == std::errc() && end == text.data() + text.size();
}

// "<key>:<modifiers>,..." of a row; an empty list is valid (the user removed every key).
bool ReadKeyList(std::string_view text, std::vector<KeyBinding>& keys)
{
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        const size_t colon = entry.find(':');
        KeyBinding key;
        // Key 300 fails because it is above 0xFE, and a modifier value with a bit outside
        // kAllModifiers fails too. Keys read before the bad entry stay in the vector, so the
        // caller must drop it on false.
        if (colon == std::string_view::npos || !ReadKeyNumber(entry.substr(0, colon), key.virtualKey) ||
            !ReadKeyNumber(entry.substr(colon + 1), key.modifiers) || key.virtualKey <= 0 ||
            key.virtualKey > kMaxVirtualKey || key.modifiers < 0 || (key.modifiers & ~kAllModifiers))
            return false;
        keys.push_back(key);
        // A trailing comma leaves nothing to read and ends the loop, so "67:2," reads like "67:2".
        // A leading or doubled comma gives an entry without a colon and fails.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

} // namespace

AssignResult AssignKey(ContextDef& context, int commandId, KeyBinding key, int* movedFrom)
{
    if (movedFrom) *movedFrom = 0;
    AcceleratorDef* row = context.FindAcceleratorByCommand(commandId);
    if (!row) return AssignResult::NoCommand;
    // Checked before any row changes, so a refused key stays with the command that has it.
    if (!context.AllowShortcut({key.virtualKey, key.modifiers, {}})) return AssignResult::Excluded;
    const std::vector<KeyBinding>& keys = row->GetKeys();
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return AssignResult::AlreadyAssigned;
    // RemoveKey comes before the movedFrom test in the condition, so the key moves even when the
    // caller passes no pointer. The row itself is skipped, as it is known not to have the key.
    for (SubContextDef& sub : context.m_subContexts)
        for (AcceleratorDef& other : sub.m_rows)
            if (&other != row && RemoveKey(context, other.m_commandId, key) && movedFrom) *movedFrom = other.m_commandId;
    std::vector<KeyBinding> changed = row->GetKeys();
    changed.push_back(key);
    row->SetKeys(std::move(changed));
    return AssignResult::Assigned;
}

bool RemoveKey(ContextDef& context, int commandId, KeyBinding key)
{
    AcceleratorDef* row = context.FindAcceleratorByCommand(commandId);
    if (!row) return false;
    std::vector<KeyBinding> keys = row->GetKeys();
    // Reporting false without calling SetKeys leaves a row that lacks the key untouched.
    if (std::erase(keys, key) == 0) return false;
    row->SetKeys(std::move(keys));
    return true;
}

void ResetKeys(ContextDef& context)
{
    for (SubContextDef& sub : context.m_subContexts)
        for (AcceleratorDef& row : sub.m_rows) row.ResetKeys();
}

std::string UserKeysText(const ContextDef& context)
{
    std::string text;
    for (const SubContextDef& sub : context.m_subContexts)
        for (const AcceleratorDef& row : sub.m_rows) {
            // A customised row without keys is still written, as "100=", so that removing a
            // default key survives the round trip.
            if (!row.IsCustomised()) continue;
            text += std::to_string(row.m_commandId) + '=';
            for (size_t i = 0; i < row.GetKeys().size(); ++i)
                text += (i ? "," : "") + std::to_string(row.GetKeys()[i].virtualKey) + ':' + std::to_string(row.GetKeys()[i].modifiers);
            text += '\n';
        }
    return text;
}

// Each accepted line replaces the command's whole list, so the later of two lines for one command
// wins. Rows that the text does not name keep their present keys; call ResetKeys first to start
// from the defaults.
bool ApplyUserKeysText(ContextDef& context, std::string_view text)
{
    bool allRead = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        int commandId = 0;
        std::vector<KeyBinding> keys;
        AcceleratorDef* row = nullptr;
        // The order matters: the id is read before the lookup, and the keys are parsed only for a
        // command that exists.
        if (equals == std::string_view::npos || !ReadKeyNumber(line.substr(0, equals), commandId) ||
            !(row = context.FindAcceleratorByCommand(commandId)) || !ReadKeyList(line.substr(equals + 1), keys)) {
            allRead = false;
            continue;
        }
        row->SetKeys(std::move(keys));
    }
    return allRead;
}

} // namespace OndixACC
