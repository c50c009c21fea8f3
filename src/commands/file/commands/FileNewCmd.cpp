/*
 * Makes a new document from stored parameters and opens a window on it. When interactive, Do first
 * lets EditParams replace part of those parameters, then hands them to the document template,
 * which creates the document. The parameters are serialized and copied with the command, so a
 * stored step can run without the dialog.
 */
#include "src/commands/file/commands/FileNewCmd.h"

#include "platform/schema/OCFF.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

IMPLEMENT_SERIAL(CFileNewCmd, CCmd, VERSIONABLE_SCHEMA | 10)

void CFileNewCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    // Reading and writing share this order: schema, base part, parameters. Changing it would make
    // stored steps unreadable.
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    m_params.Serialize(ar);
}

void CFileNewCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CFileNewCmd*>(&other)) m_params = source->m_params;
}

std::string CFileNewCmd::GetDescription(int) const { return FileCommandStrings::Text(FileCommandStrings::IDS_FILE_NEW); }

bool CFileNewCmd::EditParams()
{
    const CTavrinDocTemplate* docTemplate = GetFileCommandHooks().docTemplate;
    IDocumentPrompts* prompts = docTemplate ? docTemplate->GetPrompts() : nullptr;
    // The dialog works on a copy, so a cancel leaves the command's parameters as they were.
    CDocParams asked = m_params;
    if (!prompts || !prompts->AskNewImage(asked)) return false;
    // The dialog's colour mode and depth are not taken: the command keeps its own.
    m_params.m_valid = 1;
    m_params.m_width = asked.m_width;
    m_params.m_height = asked.m_height;
    m_params.m_resolution = asked.m_resolution;
    m_params.m_background = asked.m_background;
    m_params.m_animated = asked.m_animated == 1 ? 1 : 0;
    return true;
}

int CFileNewCmd::Do()
{
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    const FileCommandHooks& hooks = GetFileCommandHooks();
    if (!hooks.docTemplate || !hooks.windows) return CmdResult::NothingDone;
    // Must come before OpenNewDocument, which takes no parameters itself.
    hooks.docTemplate->SetNewDocParams(m_params);
    CTavrinDoc* document = hooks.docTemplate->OpenNewDocument();
    if (!document) return CmdResult::NothingDone;
    hooks.windows->OpenWindow(*document);
    return CmdResult::Done;
}
