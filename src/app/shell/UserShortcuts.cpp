/*
 * Carries the user's keys between the keyboard contexts and the registry, one text per context in
 * both directions. Both functions do nothing without a registry.
 */
#include "src/app/shell/UserShortcuts.h"

#include "platform/common/OCRegistry.h"
#include "platform/ui/core/ShortcutEditing.h"

namespace {

constexpr const char* kShortcutsSection = "Shortcuts";
// A context's keys text is small; a longer value is no text of ours.
constexpr std::size_t kMaxShortcutsText = 1 << 20;

} // namespace

void ApplyUserShortcuts(const OndixACC::ContextList& contexts, const OCRegistry* registry)
{
    if (!registry) return;
    for (const auto& context : contexts) {
        std::string text;
        // A context with no stored value, or one over 1 MiB, keeps the keys it already has.
        if (registry->Get(kShortcutsSection, context->m_name, text) && text.size() <= kMaxShortcutsText)
            OndixACC::ApplyUserKeysText(*context, text);
    }
}

void SaveUserShortcuts(const OndixACC::ContextList& contexts, OCRegistry* registry)
{
    if (!registry) return;
    for (const auto& context : contexts) {
        const std::string text = OndixACC::UserKeysText(*context);
        // An empty text deletes the value; otherwise the old keys would come back at the next
        // start.
        if (text.empty())
            registry->DeleteValue(kShortcutsSection, context->m_name);
        else
            registry->Set(kShortcutsSection, context->m_name, text);
    }
}
