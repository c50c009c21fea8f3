/*
 * Sets up what the page tests work on: a document with one grey layer, an undo stack and a page
 * host that is told of changes by hints. AddAdjustment puts parameters on top and sends the hint,
 * Type then edits through the page as a user would, and FlatBlue reads the effect from the
 * flattened pixels.
 */
#include "src/filterdialogs/pages/tests/PageTestDoc.h"

#include "src/dialogs/controls/EditUnit.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/PreferenceSettings.h"
#include "src/util/bitmap/LockedBitmap.h"

PageTestDoc::PageTestDoc()
{
    doc.SetSize(CSize(4, 4));
    InstallCommandStack(doc, kUndoSteps.defaultValue);
    stack = GetCommandStack(&doc);
    auto layer = std::make_unique<CLayer>();
    EXPECT_TRUE(layer->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, false));
    // Each channel is 0x64 = 100, so FlatBlue gives 100 while the layers above change nothing.
    layer->FillColour(0x646464, 100, nullptr, 7);
    grey = layer.get();
    doc.AddLayer(std::move(layer), true);
    host = CreateAdjustmentPageHost(nullptr, {});
}

PageTestDoc::~PageTestDoc() = default;

CAdjustmentLayer* PageTestDoc::AddAdjustment(std::unique_ptr<CFilterParams> params)
{
    auto layer = std::make_unique<CAdjustmentLayer>();
    layer->SetParams(std::move(params));
    CAdjustmentLayer* added = layer.get();
    doc.AddLayer(std::move(layer), true);
    doc.SetCurrentLayer(added);
    Hint(Hint::LayerSelectionChanged);
    return added;
}

void PageTestDoc::Type(UINT id, const char* text)
{
    ASSERT_TRUE(Page() && Page()->GetDlgItem(id)) << id;
    Page()->SetDlgItemText(id, text);
    // A unit edit reports its value when it is left; the test leaves it at once.
    Page()->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), EN_VALUECHANGED), LPARAM(Page()->GetDlgItem(id)));
}

int PageTestDoc::FlatBlue()
{
    const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(&doc).FlattenToBitmap();
    // Row 1, one pixel in, is the pixel (1, 1). A failed flatten gives -1, which no byte can
    // equal.
    return flat ? flat->GetRow(1)[flat->GetBytesPerPixel()] : -1;
}
