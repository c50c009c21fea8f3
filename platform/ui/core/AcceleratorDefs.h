#pragma once
// OndixACC definitions: the records that describe which commands can take keyboard
// shortcuts, grouped into sub-contexts and contexts, with their default keys.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OCResourceModule; // platform/common/ResString.h

namespace OndixACC {

// Modifier bits of a key binding.
constexpr int MOD_SHIFT = 1;
constexpr int MOD_CONTROL = 2;
constexpr int MOD_ALT = 4;
constexpr int MOD_EXTENDED = 8;

struct KeyBinding {
    int virtualKey = 0;
    int modifiers = 0;
    bool operator==(const KeyBinding&) const = default;
};

// A key with its modifiers, as read from a key message, and its display text ("Ctrl+Shift+C").
struct Shortcut {
    int m_virtualKey = 0;
    int m_modifiers = 0;
    std::string m_text;
};

// One command that can take shortcuts.
class AcceleratorDef {
public:
    AcceleratorDef(int displayTextId, std::string name, int commandId, std::int64_t flags = 0);

    // A default key also reaches the command while the user has not changed its keys.
    void AddDefaultKey(int virtualKey, int modifiers);
    const std::vector<KeyBinding>& GetDefaultKeys() const { return m_defaultKeys; }
    // The keys that reach the command: the default ones until the user changes them.
    const std::vector<KeyBinding>& GetKeys() const { return m_keys; }
    void SetKeys(std::vector<KeyBinding> keys);
    void ResetKeys();
    bool IsCustomised() const { return m_customised; }
    // Whether a virtual key is one of the keyboard's extended keys (navigation block, Insert,
    // Delete, keypad divide, Num Lock, the system keys).
    static bool IsExtended(int virtualKey);

    std::string m_displayText;
    int m_displayTextId; // -1: left untouched by the program's preparation
    std::string m_name;
    int m_commandId;
    std::int64_t m_flags;

private:
    std::vector<KeyBinding> m_defaultKeys;
    std::vector<KeyBinding> m_keys;
    bool m_customised = false;
};

// A named group of commands, such as one menu.
struct SubContextDef {
    SubContextDef(int nameId, std::vector<AcceleratorDef> rows) : m_nameId(nameId), m_rows(std::move(rows)) {}

    std::string m_name;
    int m_nameId;
    std::vector<AcceleratorDef> m_rows;
};

enum ExclusionType {
    EXCLUDE_ALWAYS = 1, // the key never acts as a shortcut in the context
};

// A key that may not act as a shortcut; modifiers -1 stands for every combination.
struct ShortcutExclusion {
    ShortcutExclusion(int virtualKey, int modifiers, ExclusionType type) : m_shortcut{virtualKey, modifiers, {}}, m_type(type) {}

    bool Matches(const Shortcut& shortcut) const;

    Shortcut m_shortcut;
    ExclusionType m_type;
};

// One keyboard context: the commands that keys reach while it is current.
class ContextDef {
public:
    // module: where the context's texts and accelerator resource come from; null for the program.
    ContextDef(int nameId, int contextId, int accelResourceId, std::vector<SubContextDef> subContexts,
               std::vector<ShortcutExclusion> exclusions, const OCResourceModule* module = nullptr);
    virtual ~ContextDef() = default;

    // The row of a command id, or null.
    AcceleratorDef* FindAcceleratorByCommand(int commandId);
    // The command whose key a shortcut is, 0 when none.
    int FindCommandByShortcut(const Shortcut& shortcut) const;
    // False for an excluded key, and for a key without Ctrl or Alt while text is being edited.
    bool AllowShortcut(const Shortcut& shortcut) const;

    std::string m_name;
    int m_nameId;
    const OCResourceModule* m_module; // null: the program's resource module
    int m_accelResourceId;            // -1: no accelerator resource
    std::vector<SubContextDef> m_subContexts;
    int m_contextId;
    bool m_textEditing = false; // set by the text tool while it edits a text
    std::vector<ShortcutExclusion> m_exclusions;
};

// The program's contexts; owns them. Appending a null context is refused.
class ContextList {
public:
    void push_back(std::unique_ptr<ContextDef> context);
    std::size_t size() const { return m_contexts.size(); }
    ContextDef& operator[](std::size_t i) const { return *m_contexts[i]; }
    // The context with an id, or null.
    ContextDef* Find(int contextId) const;

    auto begin() const { return m_contexts.begin(); }
    auto end() const { return m_contexts.end(); }

private:
    std::vector<std::unique_ptr<ContextDef>> m_contexts;
};

} // namespace OndixACC
