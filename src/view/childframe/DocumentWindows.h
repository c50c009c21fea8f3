#pragma once
// CDocumentWindows: the windows of the documents a template hands out. Every document
// opened gets a document frame with a view in the main window's document area; closing the
// last window of a document asks to save it when it has changed and then closes it.
#include "src/view/childframe/ChildFrame.h"

#include <QMdiArea>
#include <QPointer>

#include <filesystem>

class CTavrinDocTemplate;

class CDocumentWindows : public IDocumentFrameOwner {
public:
    // String-table id of the question before a changed document closes.
    static constexpr UINT IDS_ASK_TO_SAVE = 61699;

    // The area may go before this object (with the main window); nothing opens after that.
    CDocumentWindows(CTavrinDocTemplate& docTemplate, QMdiArea& area);

    // Opens the file and shows it in a new window, remembered in the recent-file list unless
    // told not to; null when it could not be opened (the reason has been reported).
    CChildFrame* OpenDocumentFile(const std::filesystem::path& path, bool remember = true);
    // A new window on a document the template holds.
    CChildFrame* OpenWindow(CTavrinDoc& document);
    CChildFrame* GetActiveFrame() const;
    CTavrinDoc* GetActiveDocument() const;
    // File Save (or Save As when asked or when the document has no file yet) of the active
    // document; false when nothing was saved.
    bool SaveActive(bool askForName);
    // Each changed document is offered for saving; false when the user cancelled or one that
    // should be saved was not, so the caller does not go on.
    bool SaveAllModified();
    // Offers the document for saving when it has changed, then closes it with all its
    // windows; false, leaving it open, when the user cancelled or a wanted save failed.
    bool CloseDocument(CTavrinDoc& document);
    // Closes the document's windows and the document without asking anything more.
    static void CloseWithoutAsking(CTavrinDocTemplate& docTemplate, CTavrinDoc& document);

    bool CanCloseFrame(CChildFrame& frame) override;
    void OnFrameClosed(CTavrinDoc* document) override;

private:
    // Asks whether to save the changed document and saves it when told to; false when the
    // user cancelled or a wanted save failed, so the document stays open.
    bool SaveModified(CTavrinDoc& document);
    // The number of document views that show the document.
    static int CountViews(const CTavrinDoc& document);

    CTavrinDocTemplate& m_template;
    QPointer<QMdiArea> m_area;
};
