#pragma once
// A 4 by 4 document of mid grey with an adjustment layer above it, its command stack, and the
// parameter page host showing it.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/filterdialogs/pages/FTFilterDlg.h"
#include "src/filterdialogs/pages/FilterTabFilterPageDlg.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <gtest/gtest.h>

#include <memory>

struct PageTestDoc : ::testing::Test {
    // Presets are kept in the test's own folders.
    GalleryFolders folders;
    CTavrinDoc doc;
    LumivexCmdStack* stack = nullptr;
    CLayer* grey = nullptr;
    std::unique_ptr<CFilterTabFilterPageDlg> host;

    PageTestDoc();
    ~PageTestDoc() override;

    // Adds an adjustment layer with the parameters on top and makes it current (hint 17).
    CAdjustmentLayer* AddAdjustment(std::unique_ptr<CFilterParams> params);
    void Hint(LPARAM hint) { host->OnDocumentHint(hint, nullptr, &doc, nullptr); }
    CFTFilterDlg* Page() const { return host->GetFTPage(); }
    template <class P>
    const P& LayerParams() const
    {
        return *static_cast<const P*>(static_cast<const CAdjustmentLayer*>(doc.GetActiveLayer())->GetParams());
    }
    // Types the text into a control of the hosted page.
    void Type(UINT id, const char* text);
    // The first colour byte (blue) of the flattened document at (1, 1).
    int FlatBlue();
    int Steps() const { return stack->UndoSize(); }
};
