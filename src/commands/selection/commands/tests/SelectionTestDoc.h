#pragma once
// A document with a command stack for the selection-command tests: a canvas of the size with
// one opaque layer, the active document while the test runs, and helpers to select, run and
// read the selection.
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <vector>

struct SelectionDoc {
    CTavrinDoc doc;
    LumivexCmdStack* stack = nullptr;

    // An opaque layer of the colour (0x00BBGGRR) over the canvas, at the depth.
    explicit SelectionDoc(CSize size = CSize(100, 100), int bitsPerChannel = 8, COLORREF colour = 0xFFFFFF);
    // The selection becomes the rectangle, fully selected.
    void Select(const CRect& rect);
    // Runs the command in a session on the document, as a menu does.
    int Execute(CCmd* command);
    int Steps() const { return stack->UndoSize(); }
    // The selection's value at a point (8-bit units; 0 without a selection).
    int At(int x, int y) const;
    // The bounds of the selection (empty without one).
    CRect Bounds() const;
};

// Makes the document the active one for the test's scope.
struct ActiveDocument {
    explicit ActiveDocument(CTavrinDoc& document);
    ~ActiveDocument();
};

struct SelectionTest : ::testing::Test, SelectionDoc {
    ActiveDocument active{doc};
};

std::vector<BYTE> Store(CCmd& command);
Kernel::CPtr<CCmd> ReadBack(const std::vector<BYTE>& bytes);
