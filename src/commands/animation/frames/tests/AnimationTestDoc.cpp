/*
 * Builds and drives the document that the animation command tests share. The constructor sizes it
 * and installs a command stack; a test then adds layers, calls MakeFrames to capture them in
 * frames, and executes commands through Run. Layers must be added before MakeFrames, which gives
 * each frame items only for the layers present at that time.
 */
#include "src/commands/animation/frames/tests/AnimationTestDoc.h"

#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"

namespace {
// The comma expression makes the registration run during static initialisation, before any test
// needs an undo record.
const bool kAnimationRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);
} // namespace

AnimationDocTest::AnimationDocTest()
{
    doc.SetSize(CSize(8, 8));
    InstallCommandStack(doc, kUndoSteps.defaultValue);
}

CLayer* AnimationDocTest::AddLayer(const std::string& name, COLORREF colour, CPoint at)
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName(name);
    EXPECT_TRUE(layer->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, true));
    layer->FillColour(colour, 100, nullptr, 7);
    layer->MoveTo(at);
    // Kept for the caller, since the move below hands the layer over to the document.
    CLayer* added = layer.get();
    doc.AddLayer(std::move(layer), true);
    return added;
}

void AnimationDocTest::MakeFrames(int count)
{
    doc.SetAnimated(true);
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_unique<CFrame>();
        frame->SetDelay(100);
        for (int l = 0; l < doc.GetLayerCount(); ++l) {
            const CLayer& layer = *doc.GetLayer(l);
            // Copies the layer's position and opacity as they are now; later changes to the layer
            // do not come through this call.
            frame->AddItem(layer, layer.GetBounds().left, layer.GetBounds().top, layer.GetOpacity(), 0, nullptr, true,
                           true, CPoint());
        }
        doc.AddFrame(std::move(frame));
    }
    doc.SetCurrentFrame(doc.GetFrame(0));
    doc.GetFrameSelection().AddFrame(doc.GetFrame(0), true);
}

void AnimationDocTest::SelectFrames(std::initializer_list<int> indices)
{
    CFrameSelection& selection = doc.GetFrameSelection();
    selection.Clear();
    for (int index : indices) selection.AddFrame(doc.GetFrame(index), true);
    // The document and its selection each hold a current frame, so both are set to agree.
    doc.SetCurrentFrame(selection.GetCurrentFrame());
}

int AnimationDocTest::Run(CCmd* command)
{
    command->SetDocument(&doc);
    // Keeps commands that have parameters from opening their dialogs during a test.
    command->SetInteractive(false);
    CmdSession session(&doc);
    return session.Execute(Kernel::CPtr<CCmd>(command));
}

int AnimationDocTest::Steps() const { return GetCommandStack(const_cast<CTavrinDoc*>(&doc))->UndoSize(); }

void AnimationDocTest::Undo() { GetCommandStack(&doc)->Undo(); }

void AnimationDocTest::Redo() { GetCommandStack(&doc)->Redo(); }

std::vector<CFrame*> AnimationDocTest::Frames() const
{
    std::vector<CFrame*> frames;
    for (int i = 0; i < doc.GetFrameCount(); ++i) frames.push_back(doc.GetFrame(i));
    return frames;
}

std::vector<int> AnimationDocTest::SelectedIndices()
{
    std::vector<int> indices;
    const CFrameSelection& selection = doc.GetFrameSelection();
    for (int i = 0; i < selection.GetCount(); ++i) indices.push_back(doc.GetFrameIndex(selection.GetFrame(i)));
    return indices;
}
