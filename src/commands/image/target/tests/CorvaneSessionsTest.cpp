// Quenvel and the Filter Gallery through a fake photo-workspace session: what the session is
// given, and what an OK or a Cancel does to the document and its undo history.
#include "src/commands/image/target/ImageCt.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/CmdUI.h"
#include "src/corvane/engine/CorvaneContexts.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Session.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include "platform/common/OCMessage.h"

#include <gtest/gtest.h>

namespace {

// Runs during static initialisation, before any test starts. The comma expression discards the
// call's result and yields true, so that a constant can carry the call.
const bool kSessionRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);

// What the fake session was handed and what it answers.
struct SessionScript {
    bool ok = true;
    std::optional<OndixCorvane::SessionCrop> crop;
    std::unique_ptr<CFilterParams> result;
    CSize imageSize;
    bool started = false;
    // A clone of the mask, which stays readable after the session has gone; null when no mask was
    // set.
    Kernel::CPtr<LockedBitmap> mask;
    CWnd* window = nullptr;
    // The keyboard context current while the session ran, and whether its window was exempt.
    int runContext = -1;
    bool runExempt = false;
    // Why the session could not run; whether it was given colour management.
    std::string failure;
    bool hadColours = false;
};

// Stands in for the workspace window. A command obtains its session from SessionMaker, so the test
// has no hold on the object itself; it configures and inspects the session through the shared
// script.
class FakeSession : public OndixCorvane::Session {
public:
    explicit FakeSession(SessionScript& script) : m_script(script) {}
    void SetDefaultParams(const CFilterParams&) override {}
    void AddImage(Kernel::CPtr<LockedBitmap> image, const CFilterParams* start) override
    {
        m_script.imageSize = image->GetSize();
        m_script.started = start != nullptr;
    }
    void SetMask(const LockedBitmap& mask) override { m_script.mask = mask.Clone(); }
    CWnd* GetWindow() override { return m_script.window; }
    bool Do() override
    {
        // The context and the exemption are read inside Do() because they are expected to hold
        // just while the session runs.
        const OndixACC::ContextDef* context = OndixACC::GetCurrentContext();
        m_script.runContext = context ? context->m_contextId : -1;
        m_script.runExempt = OndixACC::IsDialogExempt(m_script.window);
        m_script.hadColours = GetColourManager() != nullptr;
        return m_script.ok;
    }
    std::string GetFailure() const override { return m_script.failure; }
    std::optional<OndixCorvane::SessionCrop> GetCrop() const override { return m_script.crop; }
    std::unique_ptr<CFilterParams> GetFilterParams() const override
    {
        // Returns a clone so that one scripted result can serve several sessions in the same test.
        return m_script.result ? m_script.result->Clone() : nullptr;
    }

private:
    SessionScript& m_script;
};

// Supplies a document with an undo stack, the command target and the fake workspace. Tests call
// Open() first, then set the script and choose a menu entry.
struct CorvaneSessionsTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;
    CImageCt target;
    SessionScript script;

    CorvaneSessionsTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        // This source and the session maker below are global hooks whose lambdas capture the
        // fixture, so the destructor must clear them before the fixture's members go away.
        CCmd::SetActiveDocumentSource([this] { return &doc; });
        OndixCorvane::SessionMaker() = [this] { return std::make_unique<FakeSession>(script); };
    }
    ~CorvaneSessionsTest() override
    {
        CCmd::SetActiveDocumentSource({});
        OndixCorvane::SessionMaker() = {};
    }
    // Creates one opaque RGB layer that covers layerRect in canvas coordinates. The fill colour
    // 0x204060 reads back as 0xFF204060, the value that the tests take for untouched pixels.
    void Open(CSize canvas, const CRect& layerRect)
    {
        doc.SetSize(canvas);
        auto owned = std::make_unique<CLayer>();
        owned->CreateBitmap(layerRect.Size(), ColourMode::RGB, 8, true);
        owned->FillColour(0x204060, 100, nullptr, 7);
        owned->Offset(layerRect.TopLeft());
        // The raw pointer is taken before ownership moves to the document, which keeps the layer
        // alive from then on.
        layer = owned.get();
        doc.AddLayer(std::move(owned), true);
        doc.SetCurrentLayer(layer);
    }
    // Asks the target for the entry's state as a menu would, with a fresh CCmdUI so that no
    // earlier state carries over.
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(&target, true);
        return state.IsEnabled();
    }
    // The null handler info makes OnCmdMsg run the command instead of just naming its handler.
    void Choose(UINT id) { target.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    LumivexCmdStack& Stack() { return *GetCommandStack(&doc); }
};

} // namespace

TEST_F(CorvaneSessionsTest, ACancelledSessionChangesNothingAndLeavesNoStep)
{
    Open(CSize(20, 10), CRect(0, 0, 20, 10));
    script.ok = false;
    // A result is supplied although the session is cancelled, so it must be the false from Do()
    // that stops the command, not missing parameters.
    script.result = std::make_unique<CUnsharpMaskParams>();
    for (const UINT id : {ID_FIX_PHOTO, ID_FILTER_GALLERY}) {
        ASSERT_TRUE(Enabled(id)) << id;
        Choose(id);
        EXPECT_EQ(Stack().UndoSize(), 0) << id;
        EXPECT_EQ(doc.GetActiveLayer(), layer) << id;
        EXPECT_EQ(layer->GetPixelAt(CPoint(3, 3)), 0xFF204060u) << id;
    }
}

TEST_F(CorvaneSessionsTest, ASessionThatCouldNotRunItsImageTellsTheUserWhyOnce)
{
    Open(CSize(20, 10), CRect(0, 0, 20, 10));
    std::vector<std::string> shown;
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { shown.emplace_back(text); });
    script.ok = false;
    // An empty failure text means a plain cancel and must show nothing; the second text must be
    // shown. The one-element list expected below covers both.
    for (const std::string failure : {"", "The camera raw file could not be opened."}) {
        script.failure = failure;
        Choose(ID_FIX_PHOTO);
        EXPECT_TRUE(script.hadColours) << "the session has the document's colour management";
    }
    // The handler refers to the local list, so it is removed before that list goes out of scope.
    OCSetMessageHandler({});
    EXPECT_EQ(shown, std::vector<std::string>{"The camera raw file could not be opened."});
    EXPECT_EQ(Stack().UndoSize(), 0);
}

TEST_F(CorvaneSessionsTest, QuenvelWithATurnRotatesWithTheCanvasGrownThenCropsShiftedAsOneStep)
{
    Open(CSize(100, 60), CRect(0, 0, 100, 60));
    // A quarter turn about the centre turns the canvas into (20, -20)-(80, 80): the crop moves
    // by (-20, 20) onto the grown canvas.
    script.crop = OndixCorvane::SessionCrop{CRect(30, 0, 70, 50), O2DDblPoint(50, 30), 9000, CPoint(0, 0)};
    auto composite = std::make_unique<CCompositeFilterParams>();
    composite->AddParams(std::make_unique<CUnsharpMaskParams>());
    script.result = std::move(composite);
    Choose(ID_FIX_PHOTO);

    EXPECT_TRUE(script.started) << "a layer without Quenvel filters starts from the default stack";
    EXPECT_EQ(script.imageSize, CSize(100, 60));
    // The turned canvas is 60 x 100. The crop (30, 0)-(70, 50), moved by (-20, 20), becomes (10,
    // 20)-(50, 70), which lies inside it and measures 40 x 50.
    EXPECT_EQ(doc.GetSize(), CSize(40, 50));
    const CLayer* active = doc.GetActiveLayer();
    ASSERT_TRUE(active && active->IsFilterLayer());
    EXPECT_EQ(active->GetBounds(), CRect(0, 0, 40, 50)) << "the crop lies wholly on the turned image";
    EXPECT_NE(static_cast<const CFilterLayer*>(active)->GetQuenvelParams(), nullptr);
    // The turn, the crop and the new filter layer together count as one step, so the single Undo()
    // below has to restore both the size and the original layer.
    ASSERT_EQ(Stack().UndoSize(), 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(0), "Quenvel");

    doc.BeginEdit();
    Stack().Undo();
    doc.EndEdit();
    EXPECT_EQ(doc.GetSize(), CSize(100, 60));
    ASSERT_NE(doc.GetActiveLayer(), nullptr);
    EXPECT_FALSE(doc.GetActiveLayer()->IsFilterLayer());
}

TEST_F(CorvaneSessionsTest, AQuenvelCommandThatFailsAfterTheTurnTakesTheTurnBackAndLeavesNoStep)
{
    Open(CSize(100, 60), CRect(0, 0, 100, 60));
    // A marked corner shows any turn left behind.
    *reinterpret_cast<DWORD*>(layer->GetBitmap()->GetBits(CPoint(90, 5))) = 0xFF00FF00;
    // The turn succeeds; the crop to an empty rectangle does nothing.
    script.crop = OndixCorvane::SessionCrop{CRect(30, 30, 30, 30), O2DDblPoint(50, 30), 9000, CPoint(0, 0)};
    // The parameters are valid, so the empty crop is what makes the command fail, after the turn
    // has already been done.
    script.result = std::make_unique<CUnsharpMaskParams>();
    Choose(ID_FIX_PHOTO);

    EXPECT_EQ(Stack().UndoSize(), 0);
    EXPECT_EQ(doc.GetSize(), CSize(100, 60));
    const CLayer* active = doc.GetActiveLayer();
    ASSERT_TRUE(active);
    EXPECT_FALSE(active->IsFilterLayer());
    EXPECT_EQ(active->GetBounds(), CRect(0, 0, 100, 60));
    // The mark has to be back at its old place. On a canvas left turned, 60 wide and 100 high, x =
    // 90 would not even exist.
    EXPECT_EQ(active->GetPixelAt(CPoint(90, 5)), 0xFF00FF00u);
    EXPECT_EQ(active->GetPixelAt(CPoint(5, 5)), 0xFF204060u);
}

TEST_F(CorvaneSessionsTest, EachSessionRunsInItsOwnKeyboardContextWithItsWindowExempt)
{
    constexpr int kMain = 0;
    OndixACC::ContextList contexts;
    for (const int id : {kMain, kQuenvelContext, kFilterGalleryContext})
        contexts.push_back(std::make_unique<OndixACC::ContextDef>(0, id, -1, std::vector<OndixACC::SubContextDef>{},
                                                                  std::vector<OndixACC::ShortcutExclusion>{}));
    OndixACC::InitAccelerators(&contexts, nullptr);
    // Sets a known context before each run, so that the checks after the session can tell whether
    // it was put back.
    OndixACC::SetContext(kMain);
    CWnd window(nullptr);
    script.window = &window;
    Open(CSize(20, 10), CRect(0, 0, 20, 10));
    const struct {
        UINT command;
        bool ok;
        int context;
    } cases[] = {{ID_FIX_PHOTO, false, kQuenvelContext},
                 {ID_FILTER_GALLERY, false, kFilterGalleryContext},
                 {ID_FILTER_GALLERY, true, kFilterGalleryContext}};
    // Covers leaving by Cancel for both entries and by OK for the gallery; the OK case has no
    // scripted result, so the context must be restored even when no parameters come back.
    for (const auto& c : cases) {
        script.ok = c.ok;
        // Cleared for each case, or a session that did not run could pass on the context recorded
        // by the one before.
        script.runContext = -1;
        Choose(c.command);
        EXPECT_EQ(script.runContext, c.context) << c.command;
        EXPECT_TRUE(script.runExempt) << c.command;
        ASSERT_NE(OndixACC::GetCurrentContext(), nullptr);
        EXPECT_EQ(OndixACC::GetCurrentContext()->m_contextId, kMain) << c.command;
        EXPECT_FALSE(OndixACC::IsDialogExempt(&window)) << c.command;
    }
    // The accelerators were given the address of the local context list, so they must let go of it
    // before the test returns.
    OndixACC::InitAccelerators(nullptr, nullptr);
}

TEST_F(CorvaneSessionsTest, FilterGalleryGetsACanvasSizedImageWithTheSelectionAtItsOffsetAndAppliesOneEffect)
{
    // The layer covers 10 x 6 pixels inside a 20 x 10 canvas, so a session image of layer size
    // would be noticed.
    Open(CSize(20, 10), CRect(5, 2, 15, 8));
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(0, 0, 4, 3), 255, 8);
    doc.SetSelectionRegion(std::move(selection));
    script.result = std::make_unique<CUnsharpMaskParams>();
    Choose(ID_FILTER_GALLERY);

    EXPECT_EQ(script.imageSize, CSize(20, 10));
    EXPECT_EQ(layer->GetBounds(), CRect(5, 2, 15, 8)) << "the layer is trimmed back";
    ASSERT_TRUE(script.mask);
    const LockedBitmap& mask = *script.mask;
    EXPECT_EQ(mask.GetSize(), CSize(20, 10));
    // The selection spans columns 0 to 3 and rows 0 to 2 of the canvas, its right and bottom edges
    // being exclusive. Pixel (3, 2) is its last one, and the next column and row must be 0.
    // Shifted by the layer's offset (5, 2), the selection would start at column 5 and leave (3, 2)
    // at 0.
    EXPECT_EQ(mask.GetRow(2)[3], 255);
    EXPECT_EQ(mask.GetRow(2)[4], 0);
    EXPECT_EQ(mask.GetRow(3)[3], 0);
    EXPECT_EQ(Stack().UndoSize(), 1);
}

TEST_F(CorvaneSessionsTest, WithoutAWorkspaceBothEntriesAreDisabled)
{
    Open(CSize(20, 10), CRect(0, 0, 20, 10));
    // Removes the maker that the fixture installed. The document is set up as in the cancel test,
    // where both entries are enabled, so the missing workspace alone explains the difference.
    OndixCorvane::SessionMaker() = {};
    EXPECT_FALSE(Enabled(ID_FIX_PHOTO));
    EXPECT_FALSE(Enabled(ID_FILTER_GALLERY));
}
