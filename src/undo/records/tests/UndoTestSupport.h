#pragma once
// Documents, commands and checks for the record tests: a document with a command stack and a
// view that logs hints, a command whose Do is a function, pixel scribbles, and a checksum of
// everything undo must give back.
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/document/hints/HintCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A command whose Do is the function given; the function makes and adds the records.
class FunctionCmd : public CCmd {
public:
    explicit FunctionCmd(std::function<void(FunctionCmd&)> body) : m_body(std::move(body)) {}
    int Do() override
    {
        m_body(*this);
        return CmdResult::Done;
    }

private:
    std::function<void(FunctionCmd&)> m_body;
};

struct HintLog : IDocumentView {
    std::vector<int> codes;
    std::vector<CObject*> objects;
    void OnUpdate(IDocumentView*, LPARAM hint, CObject* object) override
    {
        codes.push_back(int(hint));
        objects.push_back(object);
    }
};

// An opaque raster layer of the colour mode at the place, its pixels scribbled.
std::unique_ptr<CLayer> MakeLayer(const std::string& name, CSize size = CSize(12, 9), CPoint place = CPoint(0, 0),
                                  int colourMode = ColourMode::RGB);
std::unique_ptr<CCompositeLayer> MakeGroup(const std::string& name);
// A region of the rectangle filled with the value (8 bits).
std::unique_ptr<CRegion> MakeRegion(const CRect& rect, BYTE value);
// Writes a pattern of the seed into every byte of the bitmap's rectangle.
void Scribble(LockedBitmap& bitmap, const CRect& rect, int seed);
// The bytes of a bitmap's rows (without padding).
std::vector<BYTE> RowBytes(const Kernel::CBaseBitmap* bitmap);
// The content undo must give back: layers (tree, ids, settings, planes), selection, stored
// channels.
std::uint64_t DocumentChecksum(const CTavrinDoc& document);
// The names of a list of layers, bottom first: the top-level list, or a group's children.
std::string LayerNames(const CTavrinDoc& document);
std::string ChildNames(const CCompositeLayer& group);

struct UndoDocTest : ::testing::Test {
    CTavrinDoc doc;
    HintLog hints;
    LumivexCmdStack* stack = nullptr;

    UndoDocTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        stack = GetCommandStack(&doc);
        doc.AddView(&hints);
    }
    ~UndoDocTest() override { doc.RemoveView(&hints); }
    CLayer* Add(std::unique_ptr<CLayer> layer)
    {
        CLayer* added = layer.get();
        doc.AddLayer(std::move(layer), false);
        return added;
    }
    // Runs the body as one command in a session: its records page out afterwards.
    Kernel::CPtr<FunctionCmd> Run(std::function<void(FunctionCmd&)> body)
    {
        Kernel::CPtr<FunctionCmd> command(new FunctionCmd(std::move(body)));
        command->SetDocument(&doc);
        CmdSession session(&doc);
        session.Execute(command);
        return command;
    }
};
