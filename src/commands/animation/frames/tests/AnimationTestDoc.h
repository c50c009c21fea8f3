#pragma once
// An animation document with a command stack for the animation-command tests: 8 x 8 layers
// and frames that show them.
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/Cmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CFrame;

struct AnimationDocTest : ::testing::Test {
    CTavrinDoc doc;

    AnimationDocTest();
    // A transparent layer of the colour at the top of the stack, made current.
    CLayer* AddLayer(const std::string& name, COLORREF colour = 0x336699, CPoint at = CPoint());
    // Makes the document an animation of `count` frames, each showing every layer as it is,
    // the frame delays 100 ms; the first frame is current and selected.
    void MakeFrames(int count);
    // Only these frames selected (by index), the last one current in the selection.
    void SelectFrames(std::initializer_list<int> indices);
    // Runs the command in a session on the document, as a menu does.
    int Run(CCmd* command);
    int Steps() const;
    void Undo();
    void Redo();
    // The document's frames, by pointer.
    std::vector<CFrame*> Frames() const;
    // The selected frames' indices in selection order.
    std::vector<int> SelectedIndices();
};
