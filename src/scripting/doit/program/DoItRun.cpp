/*
 * Decides whether a script may run, then connects the parser to the program for one run. The
 * document is checked before the dialog, so with neither condition met the user hears about the
 * document. The steps object and both callbacks live only for this call.
 */
#include "src/scripting/doit/program/DoItRun.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/WinMessages.h"
#include "src/scripting/doit/DoItParser.h"
#include "src/scripting/doit/program/DoItProgramSteps.h"
#include "src/scripting/doit/program/DoItProgramStrings.h"
#include "src/undo/core/Cmd.h"

#include <QApplication>

namespace {

void Tell(UINT textId)
{
    OCShowMessage(OCMessageKind::Information, DoItProgramStrings::Text(textId));
}

} // namespace

void RunDoItScript(std::string_view script)
{
    CTavrinDoc* document = CCmd::GetActiveDocument();
    if (!document) return Tell(DoItProgramStrings::IDS_DOIT_NO_DOCUMENT);
    // A modal dialog owns the user's attention; a script must not act behind it.
    if (QApplication::activeModalWidget()) return Tell(DoItProgramStrings::IDS_DOIT_CANNOT_COMPLETE);
    const auto send = [](UINT command) {
        // SendMessage returns after the command is handled, so a tool selected by one step is
        // current for the next. Without a main window the command is dropped.
        if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), CMD_FROM_MENU), 0);
    };
    CDoItProgramSteps steps(document, send, Tell);
    DoItParser(script).Run(steps);
}
