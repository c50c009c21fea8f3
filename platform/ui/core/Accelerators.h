#pragma once
// OndixACC run-time state: the program's contexts, the current one, the dialogs that keys
// are not translated in, and the reading of key messages as shortcuts. The key translation
// itself, which needs the window system, is TranslateAccelerator in platform/ui/AcceleratorKeys.h.
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/AcceleratorDefs.h"
#include "platform/ui/core/WinMessages.h"

#include <span>

namespace OndixACC {

// Hands over the contexts (kept, not owned; null detaches) and the window that receives the
// commands of translated keys.
void InitAccelerators(const ContextList* contexts, CWnd* mainWnd);
CWnd* GetAcceleratorWindow();
// Forgets the receiving window when it is this one (a window being destroyed).
void ForgetAcceleratorWindow(const CWnd* wnd);

// Makes a context current and answers the id that was current before.
int SetContext(int contextId);
// The current context, null when none is attached under the current id.
ContextDef* GetCurrentContext();

// Keys pressed in an exempted dialog are never translated.
void ExemptDialog(CWnd* dialog);
void UnexemptDialog(CWnd* dialog);
bool IsDialogExempt(const CWnd* dialog);

// Reads a key-down message as a shortcut; false for other messages and for a modifier key
// pressed alone. The extended-key bit is set for the keys that AcceleratorDef::IsExtended names.
bool GetShortcut(const MSG& msg, WPARAM wParam, LPARAM lParam, Shortcut& shortcut);
// The command that a shortcut reaches in the current context: 0 when the context forbids
// the shortcut or no command has that key.
int TranslateShortcut(const Shortcut& shortcut);
// The command that a shortcut reaches in a window's own accelerator table: the entry with its
// key and modifiers whose command has no row in the current context (a row's keys are the
// user's to change); 0 when there is none or the current context forbids the shortcut.
int TranslateTableShortcut(const Shortcut& shortcut, std::span<const ACCEL> table);
// The modifier mask (MOD_*) of an accelerator-table entry, as GetShortcut makes it.
int EntryModifiers(const ACCEL& entry);

// "Ctrl+Shift+C", "Alt+Backspace", "Num +".
std::string ShortcutText(int virtualKey, int modifiers);

} // namespace OndixACC
