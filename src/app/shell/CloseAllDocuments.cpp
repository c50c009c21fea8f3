/*
 * Closes every document of a template after one question about the modified ones. All saving is
 * done before the first close, so a failed save leaves every document open.
 */
#include "src/app/shell/CloseAllDocuments.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

void CCloseAllDocuments::Run(ICloseAllQuestion& question)
{
    std::vector<CTavrinDoc*> modified;
    for (int i = 0; i < m_template.GetDocumentCount(); ++i)
        if (CTavrinDoc* document = m_template.GetDocument(i); document && document->IsModified())
            modified.push_back(document);
    // With nothing modified no question is asked; yes then saves nothing and goes on to close.
    int answer = modified.empty() ? ICloseAllQuestion::kYes : question.Ask(modified);
    if (answer == ICloseAllQuestion::kCancel) return;
    if (answer == ICloseAllQuestion::kYes) {
        for (CTavrinDoc* document : modified)
            if (!CDocumentFile(*document, m_template).DoFileSave()) {
                // Documents saved before the failing one stay saved.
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
    // The count is read again each turn, as each close must shorten the template's list; documents
    // go from last to first.
    while (m_template.GetDocumentCount() > 0)
        CDocumentWindows::CloseWithoutAsking(m_template, *m_template.GetDocument(m_template.GetDocumentCount() - 1));
}
