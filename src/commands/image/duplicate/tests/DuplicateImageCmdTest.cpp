// Duplicate Image through the hooks that open new documents: flattened copies name their one
// layer by whether the source shows an opaque background.
#include "src/commands/image/duplicate/DuplicateImageCmd.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

namespace {

// Plays the host that opens documents: the hook records the transparency flag and returns opened,
// where the test can then read the title and modified flag that Do sets afterwards.
struct DuplicateImageTest : ::testing::Test {
    CTavrinDoc source;
    CTavrinDoc opened;
    bool openedTransparent = false;

    DuplicateImageTest()
    {
        InstallCommandStack(source, kUndoSteps.defaultValue);
        source.SetSize(CSize(6, 4));
        // The lambda holds this and the hooks outlive the fixture, so the destructor has to clear
        // them.
        GetClipboardHooks().openImage = [this](const CDocParams&, LockedBitmap& bitmap, bool transparent) {
            openedTransparent = transparent;
            opened.SetSize(CSize(bitmap.Width(), bitmap.Height()));
            return &opened;
        };
    }
    ~DuplicateImageTest() override { GetClipboardHooks() = {}; }
    CLayer* Add(bool transparent)
    {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(6, 4), ColourMode::RGB, 8, transparent);
        layer->FillColour(0x336699, 100, nullptr, 7);
        // Taken before the move, because layer is null afterwards; the pointer is good for as long
        // as source keeps the layer.
        CLayer* added = layer.get();
        source.AddLayer(std::move(layer), true);
        return added;
    }
    int Run(CDuplicateImageCmd* command)
    {
        // Takes over the command the test made with new. Turning interaction off keeps Do away
        // from OptionsDialog, which this test leaves uninstalled and which would end the run as
        // Cancelled.
        Kernel::CPtr<CCmd> held(command);
        held->SetInteractive(false);
        held->SetDocument(&source);
        CmdSession session(nullptr);
        return session.Execute(held);
    }
};

} // namespace

TEST_F(DuplicateImageTest, AFlattenedCopyIsTransparentUnlessAVisibleBackgroundIsAtTheBottom)
{
    struct Case {
        const char* name;
        bool bottomTransparent;
        bool bottomVisible;
        bool copyTransparent;
    };
    const Case cases[] = {
        {"visible background", false, true, false},
        {"hidden background", false, false, true},
        {"transparent bottom", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (source.GetLayerCount() > 0) source.RemoveLayer(source.GetLayer(0), false);
        CLayer* bottom = Add(c.bottomTransparent);
        // Clears the Visible bit alone and leaves the layer's other state bits.
        if (!c.bottomVisible) bottom->SetState(bottom->GetState() & ~DWORD(LayerState::Visible));
        // The same transparent layer goes on top in every case, so the bottom layer alone accounts
        // for the different results.
        Add(true);
        auto* command = new CDuplicateImageCmd;
        command->m_flatten = true;
        command->m_name = "Copied";
        ASSERT_EQ(Run(command), CmdResult::Done);
        EXPECT_EQ(openedTransparent, c.copyTransparent);
        EXPECT_EQ(opened.GetTitle(), "Copied");
        EXPECT_TRUE(opened.IsModified());
        EXPECT_FALSE(source.IsModified());
    }
}

TEST_F(DuplicateImageTest, TheProposedNameIsTheFileTitleFollowedByCopy)
{
    // filename() cuts this to "holiday.png" and stem() to "holiday"; the suffix follows directly.
    source.SetPathName("/tmp/holiday.png");
    EXPECT_EQ(CDuplicateImageCmd::ProposedName(source), "holidayCopy");
}
