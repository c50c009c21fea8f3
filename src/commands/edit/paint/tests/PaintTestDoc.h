#pragma once
// A document with a command stack for the paint-command tests: one transparent 8-bit RGB layer
// on a canvas of the given size, current, and helpers to select and run.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

struct PaintDocTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;

    explicit PaintDocTest(CSize canvas = CSize(30, 30), CRect layerRect = CRect(0, 0, 30, 30))
    {
        RegisterUndoRecords(ProgramUndoRecords());
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        doc.SetSize(canvas);
        auto owned = std::make_unique<CLayer>();
        owned->CreateBitmap(layerRect.Size(), ColourMode::RGB, 8, true);
        owned->MoveTo(layerRect.TopLeft());
        layer = owned.get();
        doc.AddLayer(std::move(owned), true);
        doc.SetCurrentLayer(layer);
    }
    int Run(CCmd* command, bool interactive = false)
    {
        Kernel::CPtr<CCmd> held(command);
        held->SetInteractive(interactive);
        held->SetDocument(&doc);
        CmdSession session(&doc);
        return session.Execute(held);
    }
    int Steps() const { return GetCommandStack(&doc)->UndoSize(); }
    void Select(const CRect& rect)
    {
        auto region = std::make_unique<CRegion>(8);
        region->Create(rect, 255, 8);
        doc.SetSelectionRegion(std::move(region));
    }
    // The alpha of the layer at a document point (0 outside the layer).
    int Alpha(int x, int y) const
    {
        const CRect bounds = layer->GetBounds();
        if (!bounds.PtInRect(CPoint(x, y))) return 0;
        return layer->GetBitmap()->GetRow(y - bounds.top)[(x - bounds.left) * 4 + 3];
    }
};
