#include "src/undo/core/CmdSession.h"

#include "platform/common/OCMessage.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/MacroRecording.h"

CmdSession::CmdSession(CTavrinDoc* document, std::string_view description, bool open)
    : m_document(document), m_open(open)
{
    if (!m_document || !m_open) return;
    m_stack = GetCommandStack(m_document);
    if (m_stack) m_stack->Open(description);
    m_document->BeginEdit();
}

CmdSession::~CmdSession()
{
    if (m_stack) {
        if (m_abandon)
            m_stack->Abandon();
        else
            m_stack->Close();
    }
    if (m_document && m_open) m_document->EndEdit();
}

int CmdSession::Execute(Kernel::CPtr<CCmd> command)
{
    if (!command) return CmdResult::NothingDone;
    const bool outermost = !m_stack || m_stack->GetDepth() == 1;
    // Parameters that came from a script, a macro, a guide page or another program are checked
    // here, where every such command passes, against the same ranges the dialogs keep.
    if (const std::string refusal = command->ParamsOutOfRange(); !refusal.empty()) {
        OCShowMessage(OCMessageKind::Error, refusal);
        if (m_stack && outermost) m_abandon = true;
        return CmdResult::NothingDone;
    }
    if (m_stack) m_stack->Add(command);
    const int result = command->Do();
    if (m_stack && outermost && result == CmdResult::Cancelled) m_abandon = true;
    // A command that did nothing and recorded nothing leaves no empty step behind.
    if (m_stack && outermost && (result == CmdResult::NothingDone || result == CmdResult::NothingNeeded) &&
        command->GetUndoEventCount() == 0)
        m_abandon = true;
    if (m_document && m_open) command->PageOutUndoItems();
    if (IsMacroRecording() && command->IsRecordable() && outermost && result == CmdResult::Done)
        RecordIntoMacro(command.get());
    return result;
}

void CmdSession::RecordIntoMacro(CCmd* command)
{
    if (!command) return;
    command->SetInteractive(false);
    if (IMacroRecorder* recorder = GetMacroRecorder()) recorder->AppendCommand(*command);
}
