// The Layer Properties dialog: the channels, blend modes and range texts it shows, and the
// preview that shows its values on the active layer a pause after the last change and always
// gives the layer its own values back.
#include "src/dialogs/layeroptions/LayerOptionsDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/dialogs/controls/BlendRangeSlider.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

// These rules need neither a dialog nor a document, so plain calls with fixed values are enough.
TEST(LayerOptions, ChannelsRampColoursAndRangeTexts)
{
    EXPECT_EQ(LayerOptions::Channels(0), (std::vector<std::string>{"Grey", "Red", "Green", "Blue"}));
    EXPECT_EQ(LayerOptions::Channels(2), std::vector<std::string>{"Grey"}) << "not RGB";
    // COLORREF keeps red in its low byte, so 0x0000FF is red here and not blue.
    EXPECT_EQ(LayerOptions::ChannelColour(1), COLORREF(0x0000FF));
    EXPECT_EQ(LayerOptions::ChannelColour(0), COLORREF(0xFFFFFF));
    // The doubled backslashes are C++ escapes; the text holds a single one between the low and
    // high value of a pair.
    EXPECT_EQ(LayerOptions::RangeText({30, 30, 255, 255}), "30\\30  255\\255");
    // 2 x 3 + 1 = 7: channel 3, the underlying layers' half.
    EXPECT_EQ(LayerOptions::RangeIndex(3, true), 7);
}

namespace {
// Each test gets its own document with one 4 x 4 RGB layer as the current one. The document owns
// the layer; the pointer here only looks at it.
struct LayerOptionsDialog : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;

    void SetUp() override
    {
        CLayerOptionsDlg::InstallTemplate();
        auto made = std::make_unique<CLayer>();
        made->SetName("Layer");
        made->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, true);
        // The pointer is taken before the move, which leaves made empty.
        layer = made.get();
        doc.AddLayer(std::move(made), true);
        doc.SetCurrentLayer(layer);
        // Building the document may count as a change, so the flag is cleared; a later IsModified
        // then speaks for the dialog alone.
        doc.SetModifiedFlag(false);
    }
    // Runs the dialog for the layer's properties: types the opacity, previews, then closes.
    int Run(CLayerOptionsDlg& dialog, UINT closeWith)
    {
        dialog.m_name = "Layer";
        // The hook works on the dialog while DoModal runs. It holds references to locals, so it is
        // cleared again before they go out of scope.
        CDialog::SetRunHook([&](CDialog& shown) {
            CWnd* opacity = shown.GetDlgItem(CLayerOptionsDlg::IDC_OPACITY);
            opacity->SetWindowText("40");
            // A command message carries the control's id in the low word and the notice in the
            // high word. It is sent by hand to stand for the user's typing.
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CLayerOptionsDlg::IDC_OPACITY), EN_VALUECHANGED), LPARAM(opacity));
            // Calling the timer's handler directly previews at once, with no wait for the real
            // pause.
            dialog.OnPreviewTimer();
            EXPECT_EQ(layer->GetOpacity(), 40) << "previewed";
            auto& preview = dynamic_cast<CButton&>(*shown.GetDlgItem(CLayerOptionsDlg::IDC_PREVIEW));
            preview.SetCheck(BST_UNCHECKED);
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CLayerOptionsDlg::IDC_PREVIEW), BN_CLICKED), LPARAM(&preview));
            // No timer handler runs between the click and this check, so unticking has to restore
            // the layer straight away.
            EXPECT_EQ(layer->GetOpacity(), 100) << "the preview taken off";
            preview.SetCheck(BST_CHECKED);
            // The box is ticked without a click notice, so the handler must read its state itself
            // to bring the preview back.
            dialog.OnPreviewTimer();
            EXPECT_EQ(layer->GetOpacity(), 40);
            // Untouched ranges have the black pair at 0 and the white pair at 255.
            EXPECT_EQ(shown.GetDlgItem(CLayerOptionsDlg::IDC_THIS_TEXT)->GetWindowText(), "0\\0  255\\255");
            shown.SendMessage(WM_COMMAND, closeWith, 0);
        });
        const int result = int(dialog.DoModal());
        CDialog::SetRunHook({});
        return result;
    }
};
} // namespace

// The layer ends at opacity 100 whichever button closes the dialog; the 40 typed in Run survives
// only in the dialog's m_opacity after OK, for the command to apply.
TEST_F(LayerOptionsDialog, OkAndCancelGiveTheLayerItsOwnValuesBackAndOkHandsOnTheDialogs)
{
    // Both passes share one document, so the Cancel pass also starts from what the OK pass gave
    // back.
    for (const UINT close : {UINT(IDOK), UINT(IDCANCEL)}) {
        CLayerOptionsDlg dialog(&doc, 0, true);
        EXPECT_EQ(Run(dialog, close), int(close));
        EXPECT_EQ(layer->GetOpacity(), 100) << close;
        EXPECT_FALSE(doc.IsModified()) << "the command makes the change";
        if (close == IDOK) { EXPECT_EQ(dialog.m_opacity, 40); }
    }
}

TEST_F(LayerOptionsDialog, WithoutPreviewTheLayerIsNeverTouched)
{
    CLayerOptionsDlg dialog(&doc, 1, false);
    CDialog::SetRunHook([&](CDialog& shown) {
        // isVisibleTo asks whether the box would show if the dialog did, so the answer does not
        // depend on the dialog being on screen.
        EXPECT_FALSE(shown.GetDlgItem(CLayerOptionsDlg::IDC_PREVIEW)->GetWidget()->isVisibleTo(&shown));
        shown.GetDlgItem(CLayerOptionsDlg::IDC_OPACITY)->SetWindowText("10");
        // Even a direct call of the handler, with 10 typed over 100, must leave the layer alone.
        dialog.OnPreviewTimer();
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetRunHook({});
    EXPECT_EQ(dialog.m_opacity, 10);
    EXPECT_EQ(layer->GetOpacity(), 100);
}

// The colour modes depend on the document's colour mode, Crossfade on whether a group is edited.
// The fourth case keeps an ordinary layer current, so there Crossfade can come only from the
// dialog's kind, 2.
TEST_F(LayerOptionsDialog, TheBlendModesFollowTheDocumentAndWhatIsEdited)
{
    auto group = std::make_unique<CCompositeLayer>();
    CLayer* groupLayer = group.get();
    doc.AddLayer(std::move(group), true);
    struct Case {
        const char* name;
        int colourMode;
        int kind;
        CLayer* current;
        bool colourModes, crossfade;
    };
    const Case cases[] = {
        {"an RGB layer", ColourMode::RGB, 0, layer, true, false},
        {"a greyscale layer", ColourMode::Greyscale, 0, layer, false, false},
        {"an existing group", ColourMode::RGB, 0, groupLayer, true, true},
        {"a new group", ColourMode::RGB, 2, layer, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetColourMode(c.colourMode);
        doc.SetCurrentLayer(c.current);
        CLayerOptionsDlg dialog(&doc, c.kind, false);
        // The names are copied out while the dialog runs and compared after it has closed.
        std::vector<std::string> offered;
        CDialog::SetRunHook([&](CDialog& shown) {
            const auto& modes = dynamic_cast<const CBlendModeCb&>(*shown.GetDlgItem(CLayerOptionsDlg::IDC_BLEND_MODE));
            for (int i = 0; i < modes.GetCount(); ++i) offered.push_back(modes.GetLBText(i));
            shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        dialog.DoModal();
        CDialog::SetRunHook({});
        const auto offers = [&](const char* mode) { return std::find(offered.begin(), offered.end(), mode) != offered.end(); };
        // Comparing with the expected flag also fails when a mode is offered that should be
        // missing.
        for (const char* mode : {"Hue", "Saturation", "Colour", "Lightness"}) EXPECT_EQ(offers(mode), c.colourModes) << mode;
        EXPECT_EQ(offers("Crossfade"), c.crossfade);
    }
}

// Unlike the other tests, this one sends real mouse events and lets the dialog's own timer run, so
// it covers the way from the slider to the layer and the delay between them.
TEST_F(LayerOptionsDialog, DraggingTheBlackPairShowsItsRangeAndPreviewsItAfterAPause)
{
    CLayerOptionsDlg dialog(&doc, 0, true);
    dialog.m_name = "Layer";
    // Range 0 is the grey channel of this layer: 2 x 0 + 0.
    const auto blackLow = [this] { return layer->GetBlendRanges().GetRange(0).blackLow; };
    std::string shown;
    // Neither value can pass its check if the hook does not run, as the checks expect 0 and 30.
    int atOnce = -1, afterThePause = -1;
    CDialog::SetRunHook([&](CDialog& d) {
        auto& slider = dynamic_cast<CBlendRangeSlider&>(*d.GetDlgItem(CLayerOptionsDlg::IDC_THIS_LAYER));
        slider.resize(1000, slider.height()); // a pixel for every value
        const auto mouse = [&slider](QEvent::Type type, int x) {
            const QPointF at(x, slider.height() / 2);
            // Qt gives a move no button of its own but lists left as held; a release names left as
            // its button and lists none as held.
            QMouseEvent event(type, at, slider.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&slider, &event);
        };
        mouse(QEvent::MouseButtonPress, 0);
        // The drag goes one pixel at a time so that it does not jump past 30, and the slider's
        // width ends the loop if the value is not reached.
        for (int x = 1; x < slider.width() && slider.GetValue(CBlendRange::kBlackLow) < 30; ++x) mouse(QEvent::MouseMove, x);
        // The release comes at the far right, yet the range must stay at 30: letting go does not
        // move the marker.
        mouse(QEvent::MouseButtonRelease, slider.width());
        shown = d.GetDlgItem(CLayerOptionsDlg::IDC_THIS_TEXT)->GetWindowText();
        // Read before events are processed again, so the timer has had no chance to fire.
        atOnce = blackLow();
        ProcessEventsUntil([&] { return blackLow() == 30; });
        afterThePause = blackLow();
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CDialog::SetRunHook({});
    // Low and high moved together, so both read 30 though only the low one was watched.
    EXPECT_EQ(shown, "30\\30  255\\255");
    EXPECT_EQ(atOnce, 0) << "no preview before the pause";
    EXPECT_EQ(afterThePause, 30);
    EXPECT_EQ(blackLow(), 0) << "Cancel gives the layer its own ranges back";
}
