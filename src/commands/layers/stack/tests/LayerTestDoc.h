#pragma once
// A document with a command stack for the layer-command tests, small layers to fill it, and
// the names of its layer lists.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A transparent 8-bit RGB layer filled with the colour (0x00BBGGRR).
std::unique_ptr<CLayer> MakeLayer(const std::string& name, CRect bounds = CRect(0, 0, 8, 8),
                                  COLORREF colour = 0x336699);
// An opaque one, which at the bottom of the document is its background.
std::unique_ptr<CLayer> MakeOpaqueLayer(const std::string& name, CRect bounds = CRect(0, 0, 8, 8),
                                        COLORREF colour = 0xFFFFFF);
std::unique_ptr<CCompositeLayer> MakeGroup(const std::string& name, bool expanded = true);
// The names of the top-level list (or a group's children), bottom first, a group's children
// in brackets after it; clipped layers marked with a leading '^'.
std::string Names(const CTavrinDoc& document);
std::string Names(const CCompositeLayer& group);

struct LayerDocTest : ::testing::Test {
    CTavrinDoc doc;
    LumivexCmdStack* stack = nullptr;

    LayerDocTest();
    ~LayerDocTest() override;
    CLayer* Add(std::unique_ptr<CLayer> layer);
    CLayer* AddTo(CCompositeLayer& group, std::unique_ptr<CLayer> layer);
    // Only these layers selected, the last one current.
    void Select(std::initializer_list<CLayer*> layers);
    // Runs the command in a session on the document, as a menu does.
    int Run(CCmd* command);
    // The number of undo steps on the stack.
    int Steps() const;
    void Undo();
    void Redo();
};
