/*
 * Runs the clipboard commands on a small document with the Qt clipboard and checks pixels, layer
 * counts and undo steps. A global environment keeps one QGuiApplication alive for all tests, since
 * the clipboard depends on it. The fixture builds a 20 by 10 document with an opaque green layer
 * and empties the clipboard. A test then puts data on the clipboard, sets a selection or edit
 * target where needed, and runs a command in a session, with or without the document.
 */
#include "src/commands/edit/clipboard/ClipboardCmds.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>

namespace {

class GuiApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static, because QGuiApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "clipboard_commands_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
        RegisterUndoRecords(ProgramUndoRecords());
    }
    // Ends the application while the test program is still running, not during static destruction.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};
// The variable exists so that the registration runs at start-up; googletest owns the environment
// and deletes it.
const auto* const kGuiApp = ::testing::AddGlobalTestEnvironment(new GuiApp);

// Puts a picture of another program on the clipboard.
void PutPicture(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Only PNG data is offered, so the paste finds none of the program's own format. The clipboard
    // takes ownership of the object.
    auto* data = new QMimeData;
    data->setData(ClipboardFormats::kPng, png);
    QGuiApplication::clipboard()->setMimeData(data);
}

struct ClipboardCmdsTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;

    ClipboardCmdsTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        doc.SetSize(CSize(20, 10));
        auto owned = std::make_unique<CLayer>();
        owned->SetName("Background");
        owned->CreateBitmap(CSize(20, 10), ColourMode::RGB, 8, false);
        owned->FillColour(0x00FF00, 100, nullptr, 7); // green
        // Taken before the move: the document owns the layer afterwards, and the tests use this
        // pointer to look at its pixels.
        layer = owned.get();
        doc.AddLayer(std::move(owned), true);
        doc.SetCurrentLayer(layer);
        QGuiApplication::clipboard()->clear();
    }
    // The hooks outlive a test, while a test's hook may capture its local variables by reference,
    // so they are reset each time.
    ~ClipboardCmdsTest() override { GetClipboardHooks() = {}; }

    int Run(CCmd* command)
    {
        // Holds the command for the length of the session. The document is set before Execute,
        // because Do asks for it.
        Kernel::CPtr<CCmd> held(command);
        held->SetDocument(&doc);
        CmdSession session(&doc);
        return session.Execute(held);
    }
    // As the Edit menu runs Paste As New Image: in a session without a document.
    static int RunWithoutDocument(CCmd* command)
    {
        CmdSession session(nullptr);
        return session.Execute(Kernel::CPtr<CCmd>(command));
    }
    int Steps() const { return GetCommandStack(&doc)->UndoSize(); }
    // Four bytes to a pixel: blue, green, red, alpha. The tests' indexes 0 to 3 follow that order.
    const BYTE* Pixel(const CLayer& l, int x, int y) const { return l.GetBitmap()->GetRow(y) + x * 4; }
    void Select(const CRect& rect, bool ellipse)
    {
        auto region = std::make_unique<CRegion>(8);
        // A rectangle is fully selected from the start; an ellipse starts empty and is filled in
        // below.
        region->Create(rect, ellipse ? 0 : 255, 8);
        if (ellipse) {
            // A hand-made ellipse: full inside, empty outside.
            const double cx = rect.Width() / 2.0, cy = rect.Height() / 2.0;
            for (int y = 0; y < rect.Height(); ++y)
                for (int x = 0; x < rect.Width(); ++x) {
                    // Measured at pixel centres. In a 16 by 8 box the corner pixel gives dx =
                    // -0.9375 and dy = -0.875, whose squares add up to about 1.64, so it stays
                    // outside.
                    const double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
                    region->GetBitmap()->GetRow(y)[x] = dx * dx + dy * dy <= 1 ? 255 : 0;
                }
        }
        doc.SetSelectionRegion(std::move(region));
    }
};

TEST_F(ClipboardCmdsTest, PasteAsNewImageKeepsTransparencyOnlyForTheProgramsOwnFormat)
{
    struct Opened {
        CDocParams params;
        bool transparent = false;
        int calls = 0;
    } opened;
    static CTavrinDoc target;
    // Takes the place of opening a window: it records what it was given and returns a document, so
    // that the paste counts as done. The call count lets the end of the test show that an empty
    // clipboard never gets here.
    GetClipboardHooks().openImage = [&](const CDocParams& params, LockedBitmap&, bool transparent) {
        opened = {params, transparent, opened.calls + 1};
        return &target;
    };

    QImage grey(7, 5, QImage::Format_Grayscale8);
    grey.fill(90);
    PutPicture(grey);
    EXPECT_EQ(RunWithoutDocument(new CPasteCmd(CPasteCmd::AsNewImage)), CmdResult::Done);
    EXPECT_FALSE(opened.transparent);
    EXPECT_EQ(opened.params.m_colourMode, 3);
    EXPECT_EQ(opened.params.m_resolution, 96.0);
    EXPECT_EQ(opened.params.m_width, 7);

    // This replaces the grey picture with the layer's own pixels in the program's format, which
    // the paste prefers. The next document is therefore transparent, in colour mode 0 and 20 wide.
    EXPECT_EQ(Run(new CCopyToClipboardCmd(false)), CmdResult::Done);
    EXPECT_EQ(Steps(), 0); // a copy is never a step
    EXPECT_EQ(RunWithoutDocument(new CPasteCmd(CPasteCmd::AsNewImage)), CmdResult::Done);
    EXPECT_TRUE(opened.transparent);
    EXPECT_EQ(opened.params.m_colourMode, 0);
    EXPECT_EQ(opened.params.m_width, 20);

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(RunWithoutDocument(new CPasteCmd(CPasteCmd::AsNewImage)), CmdResult::NothingDone);
    EXPECT_EQ(opened.calls, 2);
}

TEST_F(ClipboardCmdsTest, PasteAsNewLayerAddsAnOpaqueLayerThatUndoRemoves)
{
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0, 10)); // the alpha of another program's picture is not trusted
    PutPicture(red);
    EXPECT_EQ(Run(new CPasteCmd(CPasteCmd::AsNewLayer)), CmdResult::Done);
    ASSERT_EQ(doc.GetLayerCount(), 2);
    const CLayer* pasted = doc.GetTopLayer();
    EXPECT_EQ(pasted->GetName(), "Layer 1");
    EXPECT_EQ(Pixel(*pasted, 0, 0)[2], 255);
    EXPECT_EQ(Pixel(*pasted, 0, 0)[3], 255);
    EXPECT_EQ(doc.GetActiveLayer(), pasted);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.GetLayerCount(), 1);
}

TEST_F(ClipboardCmdsTest, PasteIntoAnEllipseStretchesToItsBoundsAndChangesOnlyInside)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    PutPicture(picture);
    // The box is 16 by 8, so the 2 by 2 picture is stretched eight times across and four times
    // down.
    Select(CRect(2, 1, 18, 9), true);
    EXPECT_EQ(Run(new CPasteCmd(CPasteCmd::IntoSelection)), CmdResult::Done);
    EXPECT_EQ(Pixel(*layer, 10, 5)[0], 255); // blue at the centre
    EXPECT_EQ(Pixel(*layer, 10, 5)[1], 0);
    EXPECT_EQ(Pixel(*layer, 3, 5)[0], 255);  // stretched to the ellipse's left end
    EXPECT_EQ(Pixel(*layer, 2, 1)[1], 255);  // the bounding box's corner lies outside: green
    EXPECT_EQ(Pixel(*layer, 0, 0)[1], 255);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(Pixel(*layer, 10, 5)[1], 255);
}

TEST_F(ClipboardCmdsTest, PasteIntoTheSelectionWritesGreyIntoAMaskTarget)
{
    QImage black(2, 2, QImage::Format_RGB32);
    black.fill(Qt::black);
    PutPicture(black);
    auto mask = std::make_unique<CRegion>(8);
    // The mask starts at 255 everywhere, so the black picture shows as 0 inside the selection and
    // the rest can be seen to be unchanged.
    mask->Create(layer->GetBounds(), 255, 8);
    layer->SetMask(std::move(mask));
    doc.SetEditTarget(EditTarget::LayerMask);
    Select(CRect(0, 0, 10, 10), false);
    EXPECT_EQ(Run(new CPasteCmd(CPasteCmd::IntoSelection)), CmdResult::Done);
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(5, 5)), 0);
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(15, 5)), 255);
    EXPECT_EQ(Pixel(*layer, 5, 5)[1], 255); // the layer's pixels stay green
}

TEST_F(ClipboardCmdsTest, NothingUsableOnTheClipboardPastesNothingAndLeavesNoStep)
{
    auto* data = new QMimeData;
    data->setText("not a picture");
    QGuiApplication::clipboard()->setMimeData(data);
    // With a selection in place, IntoSelection can fail only for want of a picture and not for
    // want of a target.
    Select(CRect(0, 0, 5, 5), false);
    for (int mode : {CPasteCmd::AsNewLayer, CPasteCmd::IntoSelection})
        EXPECT_EQ(Run(new CPasteCmd(mode)), CmdResult::NothingDone);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(doc.GetLayerCount(), 1);
}

TEST_F(ClipboardCmdsTest, DeleteClearsTransparentPixelsPaintsTheBackgroundAndTheMaskBackground)
{
    // A COLORREF keeps red in its low byte, so this is red and shows up in byte 2 of the pixel.
    GetPreferences().SetBackColour(0x0000FF, EditTarget::LayerPixels);
    GetPreferences().SetBackColour(0x404040, EditTarget::LayerMask);
    Select(CRect(0, 0, 5, 5), false);
    EXPECT_EQ(Run(new CDeleteCmd), CmdResult::Done);
    EXPECT_EQ(Pixel(*layer, 1, 1)[2], 255); // the background takes the background colour
    EXPECT_EQ(Pixel(*layer, 1, 1)[3], 255);
    EXPECT_EQ(Pixel(*layer, 8, 8)[1], 255);

    auto top = std::make_unique<CLayer>();
    top->CreateBitmap(CSize(20, 10), ColourMode::RGB, 8, true);
    top->FillColour(0xFFFFFF, 100, nullptr, 7);
    CLayer* transparent = top.get();
    doc.AddLayer(std::move(top), true);
    doc.SetCurrentLayer(transparent);
    // The same command and selection on a layer created as transparent: alpha falls to 0 inside,
    // and the colour is not painted.
    EXPECT_EQ(Run(new CDeleteCmd), CmdResult::Done);
    EXPECT_EQ(Pixel(*transparent, 1, 1)[3], 0);
    EXPECT_EQ(Pixel(*transparent, 8, 8)[3], 255);

    auto mask = std::make_unique<CRegion>(8);
    mask->Create(transparent->GetBounds(), 255, 8);
    transparent->SetMask(std::move(mask));
    doc.SetEditTarget(EditTarget::LayerMask);
    // The selection is still the 5 by 5 square, so 1,1 takes the grey 0x40 and 8,8 keeps 255.
    EXPECT_EQ(Run(new CDeleteCmd), CmdResult::Done);
    EXPECT_EQ(transparent->GetMask()->GetValueAt(CPoint(1, 1)), 0x40);
    EXPECT_EQ(transparent->GetMask()->GetValueAt(CPoint(8, 8)), 255);
    // One step for each of the three deletes; adding the layer and the mask directly to the
    // document records none.
    EXPECT_EQ(Steps(), 3);
}

} // namespace
