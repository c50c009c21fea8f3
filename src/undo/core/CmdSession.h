#pragma once
// CmdSession: the span of one user action in which commands change a document. Opening a
// session on a document opens a transaction on the document's command stack and then the
// document's edit bracket; Execute adds each command to the stack, runs it, pages its undo
// records out and records it into the macro being recorded; the end of the session closes
// the transaction (or abandons it when the outermost command was cancelled, or did nothing
// and recorded nothing) and then ends
// the edit bracket. Sessions nest: commands executed inside another command's Do join its
// history step and are never recorded on their own.
#include "platform/kernel/RefCount.h"

#include <string_view>

class CCmd;
class CTavrinDoc;
class LumivexCmdStack;

class CmdSession {
public:
    // Without a document, or with open false, the session only runs commands (and records
    // them into the macro): no transaction, no edit bracket, no paging.
    explicit CmdSession(CTavrinDoc* document, std::string_view description = {}, bool open = true);
    virtual ~CmdSession();
    CmdSession(const CmdSession&) = delete;
    CmdSession& operator=(const CmdSession&) = delete;

    // Runs the command and answers its Do result (CmdResult); the session takes over the
    // caller's reference.
    int Execute(Kernel::CPtr<CCmd> command);
    // Ends the session without an undo step: what its commands changed must already have
    // been put back by the caller.
    void Abandon() { m_abandon = true; }

    // Hands an executed command to the macro recorder, its interactive flag cleared so that
    // replaying it shows no parameter dialog.
    static void RecordIntoMacro(CCmd* command);

private:
    CTavrinDoc* m_document;
    LumivexCmdStack* m_stack = nullptr;
    bool m_open;
    bool m_abandon = false;
};
