/*
 * Ties the documents of a template to their frames in the MDI area. A frame's close event comes
 * back here twice: CanCloseFrame may ask about saving and refuse, and OnFrameClosed closes the
 * document once no view shows it. CloseDocument asks first, then clears the modified flag so that
 * the same route asks nothing again.
 */
#include "src/view/childframe/DocumentWindows.h"

#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/childframe/ChildFrameStrings.h"


CDocumentWindows::CDocumentWindows(CTavrinDocTemplate& docTemplate, QMdiArea& area)
    : m_template(docTemplate), m_area(&area)
{
}

CChildFrame* CDocumentWindows::OpenDocumentFile(const std::filesystem::path& path, bool remember)
{
    // The area is checked first, so that no document is opened without a place to show it.
    CTavrinDoc* document = m_area ? m_template.OpenDocumentFile(path) : nullptr;
    if (!document) return nullptr;
    if (CWinApp* app = AfxGetApp(); app && remember) app->AddToRecentFileList(path.string());
    return OpenWindow(*document);
}

CChildFrame* CDocumentWindows::OpenWindow(CTavrinDoc& document)
{
    if (!m_area) return nullptr;
    auto* frame = new CChildFrame(&document);
    frame->SetOwner(this);
    // The area takes ownership of the frame here. This must come before the first update, which
    // looks for the area to choose the maximised state and activate the frame.
    m_area->addSubWindow(frame);
    frame->InitialUpdateFrame(SW_SHOWNORMAL);
    return frame;
}

CChildFrame* CDocumentWindows::GetActiveFrame() const
{
    // Null when no subwindow is active or the active one is not a document frame.
    return m_area ? dynamic_cast<CChildFrame*>(m_area->activeSubWindow()) : nullptr;
}

CTavrinDoc* CDocumentWindows::GetActiveDocument() const
{
    const CChildFrame* frame = GetActiveFrame();
    return frame ? frame->GetView()->GetDocument() : nullptr;
}

bool CDocumentWindows::SaveActive(bool askForName)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return false;
    CDocumentFile file(*document, m_template);
    if (!(askForName ? file.DoSave({}, true) : file.DoFileSave())) return false;
    if (CWinApp* app = AfxGetApp(); app && !document->GetPathName().empty())
        app->AddToRecentFileList(document->GetPathName().string());
    return true;
}

bool CDocumentWindows::SaveModified(CTavrinDoc& document)
{
    if (!document.IsModified()) return true;
    IDocumentPrompts* prompts = m_template.GetPrompts();
    std::string question = OCResString(IDS_ASK_TO_SAVE, ChildFrameStrings::Module()).str();
    // The title is put in by plain replacement, so percent signs in it have no effect.
    if (const size_t at = question.find("%s"); at != std::string::npos) question.replace(at, 2, document.GetTitle());
    // Without prompts nobody can be asked, and the answer counts as Discard: closing goes on
    // without saving.
    const SaveChangesAnswer answer = prompts ? prompts->AskSaveChanges(question) : SaveChangesAnswer::Discard;
    if (answer == SaveChangesAnswer::Cancel) return false;
    return answer == SaveChangesAnswer::Discard || CDocumentFile(document, m_template).DoFileSave();
}

bool CDocumentWindows::SaveAllModified()
{
    // Stops at the first refusal; documents saved before it stay saved.
    for (int i = 0; i < m_template.GetDocumentCount(); ++i)
        if (!SaveModified(*m_template.GetDocument(i))) return false;
    return true;
}

bool CDocumentWindows::CloseDocument(CTavrinDoc& document)
{
    if (!SaveModified(document)) return false;
    CloseWithoutAsking(m_template, document);
    return true;
}

void CDocumentWindows::CloseWithoutAsking(CTavrinDocTemplate& docTemplate, CTavrinDoc& document)
{
    // The user has answered for the document: closing its last window asks nothing more.
    document.SetModifiedFlag(false);
    // Frames are collected before any is closed, because closing detaches views and would change
    // the list being walked.
    std::vector<CChildFrame*> frames;
    for (IDocumentView* view : document.GetViews())
        if (auto* docView = dynamic_cast<CTavrinView*>(view))
            for (QWidget* parent = docView->parentWidget(); parent; parent = parent->parentWidget())
                if (auto* frame = dynamic_cast<CChildFrame*>(parent)) {
                    frames.push_back(frame);
                    break;
                }
    // Closing the last window closes the document; without windows, or when a window stays,
    // the template closes it.
    for (CChildFrame* frame : frames) frame->close();
    // The document may already be gone, so its address is only compared with those the template
    // still holds, and the document itself is not touched unless it is found.
    for (int i = 0; i < docTemplate.GetDocumentCount(); ++i)
        if (docTemplate.GetDocument(i) == &document) {
            docTemplate.CloseDocument(&document);
            break;
        }
}

int CDocumentWindows::CountViews(const CTavrinDoc& document)
{
    int count = 0;
    for (IDocumentView* view : document.GetViews()) count += dynamic_cast<CTavrinView*>(view) ? 1 : 0;
    return count;
}

bool CDocumentWindows::CanCloseFrame(CChildFrame& frame)
{
    CTavrinDoc* document = frame.GetView()->GetDocument();
    // With two windows open, closing one loses nothing and asks nothing; the question comes with
    // the last.
    return !document || CountViews(*document) > 1 || SaveModified(*document);
}

void CDocumentWindows::OnFrameClosed(CTavrinDoc* document)
{
    // The closing view has already let go of the document, so zero means that was the last window.
    if (document && CountViews(*document) == 0) m_template.CloseDocument(document);
}
