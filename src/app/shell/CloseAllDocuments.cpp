#include "src/app/shell/CloseAllDocuments.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/docview/TavrinView.h"

void CCloseAllDocuments::Run(ICloseAllQuestion& question)
{
    std::vector<CTavrinDoc*> modified;
    for (int i = 0; i < m_template.GetDocumentCount(); ++i)
        if (CTavrinDoc* document = m_template.GetDocument(i); document && document->IsModified())
            modified.push_back(document);
    int answer = modified.empty() ? ICloseAllQuestion::kYes : question.Ask(modified);
    if (answer == ICloseAllQuestion::kCancel) return;
    if (answer == ICloseAllQuestion::kYes) {
        for (CTavrinDoc* document : modified)
            if (!CDocumentFile(*document, m_template).DoFileSave()) {
                m_refresh();
                return;
            }
    } else if (answer != ICloseAllQuestion::kNo) {
        m_refresh();
        return;
    }
    CloseEverything();
    m_refresh();
}

void CCloseAllDocuments::CloseEverything()
{
    while (m_template.GetDocumentCount() > 0) {
        CTavrinDoc* document = m_template.GetDocument(m_template.GetDocumentCount() - 1);
        // The user has answered for every document: nothing more is asked.
        document->SetModifiedFlag(false);
        std::vector<CChildFrame*> frames;
        for (IDocumentView* view : document->GetViews())
            if (auto* docView = dynamic_cast<CTavrinView*>(view))
                for (QWidget* parent = docView->parentWidget(); parent; parent = parent->parentWidget())
                    if (auto* frame = dynamic_cast<CChildFrame*>(parent)) {
                        frames.push_back(frame);
                        break;
                    }
        if (frames.empty()) {
            m_template.CloseDocument(document);
            continue;
        }
        // Closing the last window closes the document.
        for (CChildFrame* frame : frames) frame->close();
        if (m_template.GetDocumentCount() > 0 && m_template.GetDocument(m_template.GetDocumentCount() - 1) == document)
            m_template.CloseDocument(document);
    }
}
