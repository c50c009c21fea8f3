/*
 * Sets up a one-layer document with an empty selection and a command stack, runs commands on it
 * through a session and reads the resulting mask back. Select() changes the selection directly, so
 * it takes no undo step, while Execute() goes through the session. The active-document source is
 * separate from this and has to be installed with ActiveDocument.
 */
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "platform/testing/ArchiveRoundTrip.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"

SelectionDoc::SelectionDoc(CSize size, int bitsPerChannel, COLORREF colour)
{
    doc.SetSize(size);
    doc.SetBitsPerChannel(bitsPerChannel);
    auto layer = std::make_unique<CLayer>();
    layer->SetName("Background");
    EXPECT_TRUE(layer->CreateBitmap(size, ColourMode::RGB, bitsPerChannel, false));
    layer->FillColour(colour, 100, nullptr, 7);
    // Taken before the move, since the layer has to be in the document before it is made current.
    CLayer* added = layer.get();
    doc.AddLayer(std::move(layer), false);
    doc.SetCurrentLayer(added);
    doc.SetSelectionRegion(std::make_unique<CRegion>(bitsPerChannel));
    InstallCommandStack(doc, kUndoSteps.defaultValue);
    stack = GetCommandStack(&doc);
}

void SelectionDoc::Select(const CRect& rect)
{
    auto selection = std::make_unique<CRegion>(doc.GetBitsPerChannel());
    ASSERT_TRUE(selection->Create(rect, 255, doc.GetBitsPerChannel()));
    doc.SetSelectionRegion(std::move(selection));
}

int SelectionDoc::Execute(CCmd* command)
{
    // Holds a reference for the length of the run, so callers can pass a newly made command.
    Kernel::CPtr<CCmd> held(command);
    held->SetDocument(&doc);
    CmdSession session(&doc);
    return session.Execute(held);
}

int SelectionDoc::At(int x, int y) const
{
    const CRegion* selection = doc.GetSelectionRegion();
    return selection ? selection->GetValueAt(CPoint(x, y)) : 0;
}

CRect SelectionDoc::Bounds() const
{
    const CRegion* selection = doc.GetSelectionRegion();
    // An empty region is reported as CRect(), so tests can compare with one value whether the
    // region is empty or absent.
    return selection && !selection->IsEmpty() ? selection->GetBounds() : CRect();
}

ActiveDocument::ActiveDocument(CTavrinDoc& document)
{
    // The source refers to the document, which must outlive this object. The destructor installs
    // an empty source and not the previous one, so a second scope should begin after the first has
    // ended.
    CCmd::SetActiveDocumentSource([&document] { return &document; });
}

ActiveDocument::~ActiveDocument() { CCmd::SetActiveDocumentSource({}); }

std::vector<BYTE> Store(CCmd& command)
{
    return StoreObject(command);
}

Kernel::CPtr<CCmd> ReadBack(const std::vector<BYTE>& bytes)
{
    return Kernel::CPtr<CCmd>(static_cast<CCmd*>(ReadStoredObject(bytes, RUNTIME_CLASS(CCmd))));
}
