/*
 * Drives the document view through the routes the program uses, namely hints, window messages, Qt
 * events and dropped data, and checks what it shows and what it passes on. Many tests share a
 * pattern: show a document, bring the view to a quiet state by validating the render cache,
 * clearing a log or processing pending events, do one thing, then read what changed. Edits are
 * checked through the document's command stack and must be a single undo step. Global state, such
 * as the tool manager and the opacity command maker, is put back at the end.
 */
#include "ViewTestSupport.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoFactory.h"
#include "src/view/docview/ViewCommands.h"
#include "src/view/docview/DropFormats.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/view/render/ViewRenderCache.h"
#include "src/util/region/Region.h"
#include "src/view/scroll/ScrollBarCodes.h"

#include <QImage>
#include <QScreen>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

namespace {

// The view with a valid cache, so that what a hint invalidates can be read off it.
void Validate(CTavrinView& view) { view.GetRenderCache()->ValidateAll(); }

} // namespace

// The third argument tells whether the channel is shown alone (true) or the others stay as they
// are (false). kAllColourChannels stands for the colour channels as a group and may be hidden,
// which leaves the shown set empty.
TEST(TavrinView, TheLastShownChannelCannotBeHiddenOnItsOwn)
{
    auto document = MakeViewDocument({40, 30});
    auto view = ShowView(*document);
    view->SetChannelVisible(CTavrinDoc::kAllColourChannels, false, false);
    EXPECT_TRUE(view->GetShownChannels().empty()) << "all colour channels at once may go";
    view->SetChannelVisible(0, true, false);
    // Channel 0 is the only one shown, so this call is refused and the set stays {0}.
    view->SetChannelVisible(0, false, false);
    EXPECT_EQ(view->GetShownChannels(), std::set<int>{0});
    // Replaces the set: channel 0 goes, although it was never hidden by a call of its own.
    view->SetChannelVisible(2, true, true);
    EXPECT_EQ(view->GetShownChannels(), std::set<int>{2});
    EXPECT_FALSE(view->IsChannelVisible(CTavrinDoc::kAllColourChannels));
    view->SetChannelVisible(CTavrinDoc::kAllColourChannels, true, false);
    EXPECT_TRUE(view->IsChannelVisible(CTavrinDoc::kAllColourChannels));
}

// The cache's invalid area records what each hint asked to be drawn again, so it is validated
// before each case that needs a fresh reading.
TEST(TavrinView, HintsInvalidateWhatChanged)
{
    auto document = MakeViewDocument({1000, 1000});
    auto view = ShowView(*document);
    // The zoom is a fraction, here 2000/1000 or 200 %. Scrolled to the top left, the placement is
    // (0, 0), so view coordinates are exactly twice the document's.
    view->SetZoom(2000, 1000);
    view->OnScroll(SB_LEFT | (SB_TOP << 8), 0, true);
    ASSERT_EQ(view->GetDocumentPlacement().TopLeft(), CPoint(0, 0));
    const CRect whole = view->GetRenderCache()->GetBitmap()->GetBounds();

    // A rectangle without a rectangle: code 2 does nothing, code 3 redraws everything.
    CDocumentRect nothing;
    Validate(*view);
    document->UpdateAllViews(nullptr, Hint::PixelsChanged, &nothing);
    EXPECT_FALSE(view->GetRenderCache()->HasInvalid());
    document->UpdateAllViews(nullptr, Hint::LayerChanged, &nothing);
    EXPECT_EQ(view->GetRenderCache()->GetInvalidBounds(), whole);

    // At 200 %, (10, 10)-(20, 20) is (20, 20)-(40, 40), grown by a pixel.
    const CRect changed(10, 10, 20, 20);
    CDocumentRect area(&changed);
    // The view is not to repaint at once, so the invalid rectangle is still in the cache to be
    // read.
    area.m_updateNow = false;
    Validate(*view);
    document->UpdateAllViews(nullptr, Hint::PixelsChanged, &area);
    EXPECT_EQ(view->GetRenderCache()->GetInvalidRects(), std::vector<CRect>{CRect(19, 19, 41, 41)});

    // A list of layers redraws everything; a code without a view action changes nothing.
    CDocumentLayer layers;
    layers.AddLayer(document->GetLayer(0));
    Validate(*view);
    document->UpdateAllViews(nullptr, Hint::LayerChanged, &layers);
    EXPECT_EQ(view->GetRenderCache()->GetInvalidBounds(), whole);
    Validate(*view);
    // This hint carries the document itself instead of a rectangle or a list of layers.
    document->UpdateAllViews(nullptr, Hint::DocumentClosing, document.get());
    EXPECT_FALSE(view->GetRenderCache()->HasInvalid());
}

TEST(TavrinView, HintsReachTheMainWindowsListeners)
{
    TestMainWindow main;
    auto document = MakeViewDocument({100, 100});
    auto view = ShowView(*document);
    // Showing the view has already sent hints; they are dropped so that the list holds just the
    // two below, in the order sent.
    main.hints.clear();
    document->UpdateAllViews(nullptr, Hint::LayersLinked, nullptr);
    // The change of zoom starts in the view and not in the document, yet it arrives at the same
    // listeners.
    view->SetZoom(2, 1);
    EXPECT_EQ(main.hints, (std::vector<int>{Hint::LayersLinked, Hint::ViewZoomOrScrollChanged}));
}

TEST(TavrinView, ActivationTellsTheListenersWhichViewGainsAndWhichLoses)
{
    TestMainWindow main;
    auto document = MakeViewDocument({100, 100});
    auto first = ShowView(*document);
    auto second = ShowView(*document);
    main.activations.clear();
    // Both calls name the same pair, first the view that gains and then the one that loses; only
    // the flag differs. The listeners get one message from each view.
    first->OnActivateView(false, second.get(), first.get());
    second->OnActivateView(true, second.get(), first.get());
    const std::vector<TestMainWindow::Activation> expected{{0, second.get(), first.get()}, {1, second.get(), first.get()}};
    EXPECT_EQ(main.activations, expected);
}

TEST(TavrinView, TheWheelStepsThroughTheZoomLevelsAboutThePointer)
{
    auto document = MakeViewDocument({4000, 3000});
    auto view = ShowView(*document);
    view->SetZoom(1, 1);
    const CPoint pointer(123, 87);
    O2DDblPoint under(pointer);
    // Remembers the document point under the pointer, which has to stay there while the zoom
    // changes.
    view->GetViewToDocTransform().ApplyTo(under);
    for (int expected : {1500, 2000}) {
        // 120 is one notch of the wheel. The levels are steps of a list: 100 % goes to 150 % and
        // then to 200 %.
        view->OnMouseWheel(0, 120, pointer, false);
        EXPECT_EQ(view->ScaleByZoom(1000), expected);
    }
    O2DDblPoint after(pointer);
    view->GetViewToDocTransform().ApplyTo(after);
    // One document pixel is allowed, since the point need not land exactly after the view is
    // placed again.
    EXPECT_NEAR(after.x, under.x, 1.0);
    EXPECT_NEAR(after.y, under.y, 1.0);

    view->SetZoom(1, 1);
    view->OnMouseWheel(0, -120, pointer, false);
    EXPECT_EQ(view->ScaleByZoom(1000), 750);
    view->SetZoom(32, 1);
    view->OnMouseWheel(0, 120, pointer, false);
    EXPECT_EQ(view->ScaleByZoom(1000), 32000) << "no level above 3200 %";
    // 50/1000 is 5 %, the lowest level, so a further notch down changes nothing.
    view->SetZoom(50, 1000);
    view->OnMouseWheel(0, -120, pointer, false);
    EXPECT_EQ(view->ScaleByZoom(1000), 50) << "no level below 5 %";

    // With Alt the wheel scrolls a tenth of the view area; with Shift as well, sideways.
    view->SetZoom(1, 1);
    const CPoint start = view->GetDocumentPlacement().TopLeft();
    view->OnMouseWheel(0, -120, pointer, true);
    // Turning the wheel down moves the document up: its top edge goes down in value by a tenth of
    // the view's height, rounded down, and the left edge stays.
    EXPECT_EQ(view->GetDocumentPlacement().TopLeft(), start - CSize(0, view->GetViewRect().Height() / 10));
}

namespace {
// Stands for the layer commands' opacity command, which lies above the view.
class TypedOpacityCmd : public CCmd {
public:
    explicit TypedOpacityCmd(int opacity) : m_opacity(opacity) {}
    int Do() override
    {
        CLayer* layer = GetDocument()->GetActiveLayer();
        // The record takes the layer's state before SetOpacity below; taken afterwards, it would
        // hold the new value and undo would change nothing. If no record is created, the opacity
        // is still set, only without an undo step.
        if (const auto record =
                CreateUndoRecord<CUndoEditLayerProperties>(GetDocument(), UndoType::EditLayerProperties)) {
            record->AddLayer(*layer, false);
            AddUndoEvent(record.get());
        }
        layer->SetOpacity(unsigned(m_opacity));
        return CmdResult::Done;
    }

private:
    int m_opacity;
};
} // namespace

TEST(TavrinView, ATypedOpacityIsAppliedOnceAfterTheTimer)
{
    // The view knows no opacity command of its own; it calls this maker with the opacity it is to
    // apply.
    SetLayerOpacityCommandMaker([](int opacity) { return Kernel::CPtr<CCmd>(new TypedOpacityCmd(opacity)); });
    TestMainWindow main;
    auto document = MakeViewDocument({50, 50});
    auto view = ShowView(*document);
    CLayer* layer = document->GetLayer(0);
    // The test window answers with this value when the view asks what was typed.
    main.layersTabOpacity = 40;
    view->SetTimer(CTavrinView::kOpacityTimer, CTavrinView::kOpacityTimerMs);
    EXPECT_EQ(layer->GetOpacity(), 100) << "nothing before the timer";
    // Runs the event loop until the timer has fired and its command has run, instead of waiting
    // for a fixed time.
    ProcessEventsUntil([&] { return layer->GetOpacity() == 40; });
    EXPECT_EQ(layer->GetOpacity(), 40);
    ASSERT_TRUE(GetCommandStack(document.get())->CanUndo());
    GetCommandStack(document.get())->Undo();
    EXPECT_EQ(layer->GetOpacity(), 100);
    EXPECT_FALSE(GetCommandStack(document.get())->CanUndo()) << "one step";

    // The current opacity typed again runs nothing.
    main.layersTabOpacity = 100;
    // Sends the timer message directly, so there is nothing to wait for. Undo has put the layer
    // back to 100, the same as the typed value.
    view->SendMessage(WM_TIMER, CTavrinView::kOpacityTimer);
    EXPECT_FALSE(GetCommandStack(document.get())->CanUndo());
    // The maker is global and would otherwise stay installed for the tests that follow.
    SetLayerOpacityCommandMaker(nullptr);
}

TEST(TavrinView, ADroppedPictureBecomesOneNewLayerAtTheDropPoint)
{
    auto document = MakeViewDocument({200, 150});
    auto view = ShowView(*document);
    QImage picture(20, 10, QImage::Format_ARGB32);
    // The alpha of 40 is there to be lost: the new layer must have 255 everywhere in the picture.
    picture.fill(qRgba(255, 0, 0, 40));
    QMimeData data;
    data.setImageData(picture);
    ASSERT_TRUE(view->CanAcceptDrop(data));
    const CPoint at = view->DocToView(CPoint(30, 40));
    ASSERT_TRUE(view->DropData(data, at));

    ASSERT_EQ(document->GetLayerCount(), 2);
    const CLayer* added = document->GetLayer(1);
    EXPECT_EQ(added->GetName(), "Layer 1");
    // The 20 x 10 picture has its top left corner at the drop point (30, 40), which gives (30,
    // 40)-(50, 50).
    EXPECT_EQ(added->GetBounds(), CRect(30, 40, 50, 50));
    EXPECT_EQ(added->GetPixelAt(CPoint(35, 45)) >> 24, 255u) << "dropped pictures are opaque";
    EXPECT_EQ(document->GetCurrentLayer(), added);
    GetCommandStack(document.get())->Undo();
    EXPECT_EQ(document->GetLayerCount(), 1) << "one undo step";
    EXPECT_FALSE(GetCommandStack(document.get())->CanUndo());
}

TEST(TavrinView, LayersDraggedFromThisProcessAreCopiedAndForeignOnesRefused)
{
    auto source = MakeViewDocument({100, 100}, 0x0000FF);
    auto target = MakeViewDocument({100, 100});
    auto sourceView = ShowView(*source);
    auto view = ShowView(*target);
    LayerDragPackage package;
    package.process = ThisProcessToken();
    package.document = source->GetDocumentId();
    package.items.push_back({source->GetLayer(0)->GetId(), CPoint(0, 0)});
    package.anchor = CPoint(10, 10);

    QMimeData foreign;
    // Differs from the good package in the process token alone, so the refusal can only be due to
    // that.
    LayerDragPackage other = package;
    other.process = GUID::Create();
    foreign.setData(QString::fromStdString(LayersMimeType()), other.Encode());
    EXPECT_FALSE(view->DropData(foreign, view->DocToView(CPoint(50, 50))));
    QMimeData damaged;
    // The last three bytes are cut off, so the package no longer decodes and must be refused
    // before a layer is copied.
    damaged.setData(QString::fromStdString(LayersMimeType()), package.Encode().chopped(3));
    EXPECT_FALSE(view->DropData(damaged, view->DocToView(CPoint(50, 50))));
    EXPECT_EQ(target->GetLayerCount(), 1);

    QMimeData own;
    own.setData(QString::fromStdString(LayersMimeType()), package.Encode());
    ASSERT_TRUE(view->DropData(own, view->DocToView(CPoint(50, 50))));
    ASSERT_EQ(target->GetLayerCount(), 2);
    const CLayer* copy = target->GetLayer(1);
    // The copy is a layer of its own with a new id, although the package named the source's.
    EXPECT_NE(copy->GetId(), source->GetLayer(0)->GetId());
    // The layer was at (0, 0) and was held at (10, 10). With that point dropped on (50, 50), the
    // corner comes to 50 - 10 = 40.
    EXPECT_EQ(copy->GetTopLeft(), CPoint(40, 40)) << "the anchor lands on the drop point";
    EXPECT_EQ(copy->GetPixelAt(CPoint(45, 45)) & 0xFFFFFF, 0x0000FFu);
}

namespace {

// A tool that logs what reaches it from views.
class LoggingTool : public CBaseMt {
public:
    static constexpr int kId = 4242;
    // The id is what the fixture selects the tool by.
    LoggingTool() : CBaseMt(kId) {}
    void OnLButtonDown(UINT flags, CPoint p) override { Log("down", flags, p); }
    void OnMouseMove(UINT flags, CPoint p) override { Log("move", flags, p); }
    bool OnKeyDown(UINT key, UINT, UINT) override
    {
        Log("key", key, {});
        // Tells the view that the key has been dealt with.
        return true;
    }
    bool OnMouseWheel(UINT, int, CPoint) override
    {
        Log("wheel", 0, {});
        return takesWheel;
    }
    void OnAutoScrollTimer() override { Log("timer", UINT(kAutoScrollTimer), {}); }
    void OnUpdate(IDocumentView*, LPARAM hint, CObject*) override { Log("hint", UINT(hint), {}); }
    void Log(const char* what, UINT value, CPoint p)
    {
        // An entry reads "name value x,y", for example "down 5 12,34". Events without a position
        // log 0,0.
        log.push_back(std::string(what) + " " + std::to_string(value) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void StartDrag() { StartTracking(0, {}); }
    std::optional<std::string> GetContextMenu() const override { return menu; }
    // Without a value the view shows its own menu, an empty string asks for none, and any other
    // text names the tool's menu.
    std::optional<std::string> menu;
    std::vector<std::string> log;
    // The answer OnMouseWheel gives: true keeps the wheel from the view, false lets the view zoom.
    bool takesWheel = false;
};

struct ToolFixture : ::testing::Test {
    // Initialised before the constructor's body hands it to the tool manager; the fixture never
    // deletes it itself. A test's local views are gone before the destructor empties the manager,
    // so the tool is there as long as they are.
    LoggingTool* tool = new LoggingTool;
    ToolFixture()
    {
        CToolManager::Instance().AddTool(tool);
        CToolManager::Instance().SelectTool(LoggingTool::kId);
    }
    ~ToolFixture() override { CToolManager::Instance().RemoveAllTools(); }
};

} // namespace

TEST_F(ToolFixture, InputTimersAndHintsReachTheCurrentTool)
{
    auto document = MakeViewDocument({300, 200});
    auto view = ShowView(*document);
    CToolManager::Instance().SetActiveView(true, view.get(), nullptr);
    // Drops what showing and activating the view may have logged, as the whole log is compared
    // below.
    tool->log.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(view.get(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 36), QPointF(15, 36), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &move);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(view.get(), &key);
    view->SendMessage(WM_TIMER, CTavrinView::kToolTimer200);
    document->UpdateAllViews(nullptr, Hint::LayersLinked, nullptr);
    // The flags are the Windows ones: left button 1 plus Shift 4 makes 5, and the move with the
    // button held has 1. The key arrives as 65, the code of A, and the hint as the number of
    // LayersLinked.
    EXPECT_EQ(tool->log, (std::vector<std::string>{"down 5 12,34", "move 1 15,36", "key 65 0,0", "timer 1026 0,0",
                                                   "hint 22 0,0"}));

    // A tool that takes the wheel keeps the view from zooming.
    const int zoom = view->ScaleByZoom(1000);
    tool->takesWheel = true;
    view->OnMouseWheel(0, 120, {10, 10}, false);
    EXPECT_EQ(view->ScaleByZoom(1000), zoom);
    tool->takesWheel = false;
    // The same notch again: once the tool declines the wheel, the view zooms.
    view->OnMouseWheel(0, 120, {10, 10}, false);
    EXPECT_GT(view->ScaleByZoom(1000), zoom);
}

// Scrolling may move the pixels already shown and draw just the uncovered strips. The test
// compares every pixel of the view area with the layer after each scroll, so a seam or a shift by
// one pixel is found.
TEST(TavrinView, ScrolledPixelsAndUncoveredStripsShowTheDocument)
{
    auto document = std::make_unique<CTavrinDoc>();
    document->SetSize(CSize(30000, 400));
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(30000, 400), ColourMode::RGB, 8, false);
    LockedBitmap* pixels = layer->GetBitmap();
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 30000; ++x) {
            BYTE* p = pixels->GetBits(CPoint(x, y));
            // Neighbouring columns and rows differ, so a shift by one pixel shows. The first byte
            // repeats every 256 columns; the third changes every 100 columns and tells such
            // repeats apart.
            p[0] = BYTE(x * 7), p[1] = BYTE(y * 5), p[2] = BYTE((x / 100) * 13), p[3] = 255;
        }
    // Moving the pointer into the document does not move the layer, so the reference stays good
    // for as long as the document keeps it.
    const CLayer& shownLayer = *layer;
    document->AddLayer(std::move(layer), true);
    auto view = ShowView(*document);
    view->SetZoom(1, 1);
    view->OnScroll(SB_LEFT | (SB_TOP << 8), 0, true);
    const auto wrongPixels = [&] {
        QCoreApplication::processEvents();
        // Taken from the screen and not with grab, which would draw the view anew and cover up
        // what scrolling left wrong.
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const CRect area = view->GetViewRect();
        int wrong = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const DWORD c = shownLayer.GetPixelAt(view->ViewToDoc(CPoint(x, y)));
                // Layer colours have red in the low byte and Qt's have blue there, so the channels
                // are taken apart and put together again before comparing.
                wrong += (shown.pixel(x, y) & 0xFFFFFF) != (qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF);
            }
        return wrong;
    };
    ASSERT_EQ(wrongPixels(), 0);
    // A small diagonal step uncovers two strips, the jump of 20000 leaves nothing on screen to
    // reuse, and the last step goes back the other way. Across, the offsets add up to -37, -20037
    // and -20024.
    for (const CSize offset : {CSize(-37, -11), CSize(-20000, 0), CSize(13, 5)}) {
        ASSERT_TRUE(view->ScrollBy(offset, true));
        EXPECT_EQ(wrongPixels(), 0) << "after scrolling by " << offset;
    }
}

// The preferences are all set to false, so a view that is snapping can have got that only from the
// active view.
TEST(TavrinView, TheFirstViewTakesItsSwitchesFromThePreferencesAndTheNextFromTheActiveView)
{
    ScopedPreference snapping(&CPreferences::GetSnapping, &CPreferences::SetSnapping, false);
    ScopedPreference guides(&CPreferences::GetSnapToGuides, &CPreferences::SetSnapToGuides, false);
    ScopedPreference pixelGrid(&CPreferences::GetShowPixelGrid, &CPreferences::SetShowPixelGrid, false);
    TestMainWindow main;
    auto* area = new QMdiArea(&main);
    auto* first = new CTavrinView;
    // No view is active yet, so the three switches come from the preferences set above.
    EXPECT_FALSE(first->IsSnapping());
    EXPECT_FALSE(first->GetSnapToGuides());
    EXPECT_FALSE(first->IsPixelGridShown());
    EXPECT_TRUE(first->GetSnapToGrid());
    EXPECT_TRUE(first->GetSnapToEdges());

    QMdiSubWindow* frame = area->addSubWindow(first);
    main.show();
    frame->show();
    area->setActiveSubWindow(frame);
    ASSERT_EQ(CTavrinView::GetMDIActiveView(), first);
    // Changes the view alone; the preference for snapping stays false. That makes the two sources
    // differ for the next view.
    first->SetSnapping(true);
    first->SetSnapToGrid(false);
    // Never put in a window: the switches are taken when the view is constructed.
    const auto next = std::make_unique<CTavrinView>();
    EXPECT_TRUE(next->IsSnapping());
    EXPECT_FALSE(next->GetSnapToGrid());
    EXPECT_FALSE(next->IsPixelGridShown());
    delete frame;
}

TEST(TavrinView, DrawingTakesTheCheckerboardFromThePreferences)
{
    constexpr COLORREF kChecker = RGB(0x12, 0x34, 0x56);
    // Both squares get the same colour, so it does not matter which one the tested pixel falls on.
    ScopedPreference first(&CPreferences::GetCheckerColour1, &CPreferences::SetCheckerColour1, kChecker);
    ScopedPreference second(&CPreferences::GetCheckerColour2, &CPreferences::SetCheckerColour2, kChecker);
    auto document = std::make_unique<CTavrinDoc>();
    document->SetSize({40, 30});
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap({40, 30}, ColourMode::RGB, 8, true); // fully transparent
    document->AddLayer(std::move(layer), true);
    auto view = ShowView(*document);
    const QImage shown = view->grab().toImage();
    const CPoint at = view->DocToView({20, 15});
    // The preference is a colour reference, 0x563412 as a number, while Qt's value is 0x123456, so
    // the comparison also finds red and blue swapped.
    EXPECT_EQ(shown.pixel(at.x, at.y) & 0xFFFFFF, qRgb(0x12, 0x34, 0x56) & 0xFFFFFF);
}

// A step needs two things: a timer message, which only marks a tick as pending, and
// AnimateSelection, which uses that tick up and moves the phase. The phase counts modulo 8.
TEST(TavrinView, TheDashesMarchOncePerTick)
{
    auto document = MakeViewDocument({100, 100});
    auto selection = std::make_unique<CRegion>();
    selection->Create(CRect(10, 10, 60, 60), 255, 8);
    document->SetSelectionRegion(std::move(selection));
    auto view = ShowView(*document);
    const int phase = view->GetDashPhase(), step = CTavrinView::kDashStep;
    view->AnimateSelection();
    EXPECT_EQ(view->GetDashPhase(), (phase + step) % 8) << "a tick is pending after the start";
    view->AnimateSelection();
    EXPECT_EQ(view->GetDashPhase(), (phase + step) % 8) << "no second step without a tick";
    view->SendMessage(WM_TIMER, CTavrinView::kSelectionTimer);
    view->AnimateSelection();
    EXPECT_EQ(view->GetDashPhase(), (phase + 2 * step) % 8);
    // Mode 1 shows the selection as an overlay instead of dashes; the tick and the call that
    // follow must leave the phase alone.
    view->SetSelectionDisplayMode(1);
    view->SendMessage(WM_TIMER, CTavrinView::kSelectionTimer);
    view->AnimateSelection();
    EXPECT_EQ(view->GetDashPhase(), (phase + 2 * step) % 8) << "an overlay does not march";
}

namespace {

// What the view paints, as its paint events give it.
class PaintedArea : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds up the regions of all paint events, since one update may arrive as several paints.
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        // Lets the event go on to the view, which still has to paint.
        return false;
    }
    QRegion region;
};

std::vector<BYTE> CachePixels(const CViewRenderCache& cache)
{
    const LockedBitmap& bitmap = *cache.GetBitmap();
    std::vector<BYTE> pixels;
    for (LONG y = 0; y < bitmap.Height(); ++y)
        pixels.insert(pixels.end(), bitmap.GetRow(y), bitmap.GetRow(y) + bitmap.Width() * 4);
    return pixels;
}

} // namespace

// A step draws the dashes over the finished picture in the cache. The test checks that this
// repaints little of the window and still gives the same pixels as drawing everything.
TEST(TavrinView, AMarchStepDrawsAndShowsTheDashesAloneAsAWholeRedrawWould)
{
    auto document = MakeViewDocument({300, 200}, RGB(40, 90, 160));
    auto selection = std::make_unique<CRegion>();
    selection->Create(CRect(20, 30, 260, 170), 255, 8);
    document->SetSelectionRegion(std::move(selection));
    auto view = ShowView(*document);
    // Brings the cache up to date; together with the event processing below, it keeps older paints
    // from being counted as part of the step.
    view->grab();
    QCoreApplication::processEvents(); // the paints the window still owed
    CViewRenderCache& cache = *view->GetRenderCache();
    ASSERT_FALSE(cache.HasInvalid());

    PaintedArea painted;
    view->installEventFilter(&painted);
    view->AnimateSelection();
    EXPECT_FALSE(cache.HasInvalid()) << "the picture under the outline is not drawn again";
    // The paint comes through the event loop after the step, so the filter stays installed until
    // one has been seen.
    ProcessEventsUntil([&] { return !painted.region.isEmpty(); });
    view->removeEventFilter(&painted);

    // The window shows the outline's lines again, not the picture inside them.
    const CRect outline = view->DocRectToViewRect(CRect(20, 30, 260, 170));
    // Right and bottom lie just outside a rectangle, hence the 1 taken off to reach its last
    // pixel.
    for (const CPoint corner : {outline.TopLeft(), CPoint(outline.right - 1, outline.bottom - 1)})
        EXPECT_TRUE(painted.region.contains(QPoint(corner.x, corner.y))) << corner;
    const CPoint middle = outline.CenterPoint();
    EXPECT_FALSE(painted.region.contains(QPoint(middle.x, middle.y)));
    long area = 0;
    for (const QRect& r : painted.region) area += long(r.width()) * r.height();
    // At 100 % the outline is 240 x 140, or 33600 pixels. Its lines alone must stay under half of
    // that, which a repaint of the whole rectangle would exceed.
    EXPECT_LT(area, outline.Width() * outline.Height() / 2);

    const std::vector<BYTE> marched = CachePixels(cache);
    // Forces the whole picture to be drawn again at the phase the step has reached; no tick is
    // used in between, so the dashes must fall on the same pixels.
    cache.InvalidateAll();
    view->grab();
    EXPECT_TRUE(CachePixels(cache) == marched) << "a whole redraw at the new phase draws the same";
}

// Drawing a selection starts the timer; the overlay mode, a tool's explicit stop and the loss of
// the selection each end it.
TEST(TavrinView, TheSelectionTimerRunsOnlyWhileDashesMarch)
{
    auto document = MakeViewDocument({100, 100});
    auto view = ShowView(*document);
    view->grab();
    EXPECT_FALSE(view->IsSelectionTimerRunning()) << "no selection";

    auto selection = std::make_unique<CRegion>();
    selection->Create(CRect(10, 10, 60, 60), 255, 8);
    document->SetSelectionRegion(std::move(selection));
    view->grab(); // the view draws the new selection
    EXPECT_TRUE(view->IsSelectionTimerRunning());
    view->SetSelectionDisplayMode(1);
    EXPECT_FALSE(view->IsSelectionTimerRunning()) << "an overlay does not march";
    view->SetSelectionDisplayMode(0);
    // Unlike the pause in the next test, an explicit stop holds through later paints until
    // StartSelectionTimer is called. Otherwise a repaint during a drag would set the dashes
    // marching.
    view->StopSelectionTimer(); // a tool drags
    view->grab();
    EXPECT_FALSE(view->IsSelectionTimerRunning());
    view->StartSelectionTimer();
    EXPECT_TRUE(view->IsSelectionTimerRunning());

    // A region with nothing in it counts as no selection. The timer is not stopped here but by its
    // own next message, which finds nothing to march.
    document->SetSelectionRegion(std::make_unique<CRegion>());
    view->SendMessage(WM_TIMER, CTavrinView::kSelectionTimer);
    EXPECT_FALSE(view->IsSelectionTimerRunning()) << "the selection is gone";
}

TEST(TavrinView, TheMarchPausesWhileNoDashLiesInTheView)
{
    auto document = MakeViewDocument({1000, 1000});
    auto selection = std::make_unique<CRegion>();
    selection->Create(CRect(500, 500, 900, 900), 255, 8);
    document->SetSelectionRegion(std::move(selection));
    auto view = ShowView(*document);
    // At 200 % the outline begins at (1000, 1000) in view pixels, past the right and bottom edges
    // of the view.
    view->SetZoom(2000, 1000);
    view->OnScroll(SB_LEFT | (SB_TOP << 8), 0, true); // the outline lies beyond the view
    view->grab();
    // The paint starts the timer because there is a selection, without regard to where it lies;
    // the next AnimateSelection finds no dash in the view and stops it.
    ASSERT_TRUE(view->IsSelectionTimerRunning());
    view->AnimateSelection();
    EXPECT_FALSE(view->IsSelectionTimerRunning());

    // The document now ends at the view's far edges. The selection's corner is 100 document
    // pixels, or 200 view pixels, short of that end.
    view->OnScroll(SB_RIGHT | (SB_BOTTOM << 8), 0, true); // its corner (899, 899) in the view
    view->grab();
    EXPECT_TRUE(view->IsSelectionTimerRunning()) << "a paint starts it again";
    // The tick makes the following call do a real step, which must find the dashes and leave the
    // timer alone.
    view->SendMessage(WM_TIMER, CTavrinView::kSelectionTimer);
    view->AnimateSelection();
    EXPECT_TRUE(view->IsSelectionTimerRunning()) << "dashes in the view keep it running";
}

TEST_F(ToolFixture, ARightClickShowsTheToolsMenuOrTheViewsUnlessAToolIsDragging)
{
    TestMainWindow main;
    auto document = MakeViewDocument({100, 100});
    auto view = ShowView(*document);
    // The tool has no answer of its own yet, so the view's menu, "LumivexView", is asked for at
    // this point.
    view->OnContextMenu({300, 200});
    tool->menu = "ZoomTool";
    view->OnContextMenu({301, 201});
    tool->menu = "";
    view->OnContextMenu({302, 202}); // a tool that wants no menu
    tool->StartDrag();
    view->OnContextMenu({310, 210});
    // Points and names are recorded side by side, one of each for a menu shown, so the two lists
    // must have the same length and order.
    EXPECT_EQ(main.menus, (std::vector<CPoint>{CPoint(300, 200), CPoint(301, 201)}));
    EXPECT_EQ(main.menuNames, (std::vector<std::string>{"LumivexView", "ZoomTool"}));
}
