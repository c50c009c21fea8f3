// The text tool's context bar and the Character tab in the running program, offscreen: each
// control changes the edited text layer through its command, with undo where it makes a step.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "platform/kernel/Gradient.h"
#include "platform/prosel/Prosel.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/panels/character/CharacterTabDlg.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextCt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/docview/TavrinView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <set>

namespace {

struct TextBarEndToEnd : StudioTabProgram {
    CTavrinView* view = nullptr;
    CTypeLayer* layer = nullptr;

    // A text layer with "Hello" typed by the text tool, all of it selected.
    void StartWithText()
    {
        Start(QSize(400, 200), qRgb(255, 255, 255));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        view->SetZoom(1, 1);
        Command(ID_TOOL_TEXT);
        const CPoint at = view->DocToView(CPoint(40, 100));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at.x, at.y), view->mapToGlobal(QPointF(at.x, at.y)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &event);
        }
        layer = dynamic_cast<CTypeLayer*>(Document().GetTopLayer());
        ASSERT_NE(layer, nullptr);
        for (const char c : std::string("hello")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
            QCoreApplication::sendEvent(view, &press);
        }
        Selection().Set(0, 5);
    }
    Prosel::CSelection& Selection() { return *layer->GetLayout()->GetSelection(); }
    LumivexCmdStack& Stack() { return *GetCommandStack(&Document()); }
    CXTPControlComboBox& Combo(UINT id)
    {
        auto* combo = dynamic_cast<CXTPControlComboBox*>(Frame().FindContextToolbarControl(int(id)));
        if (!combo) throw std::runtime_error("no such combo");
        return *combo;
    }
    int Check(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.GetCheck();
    }
    std::set<int> Alphas() const
    {
        std::set<int> alphas;
        const LockedBitmap* bitmap = layer->GetBitmap();
        for (int y = 0; bitmap && y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x) alphas.insert(bitmap->GetRow(y)[4 * x + 3]);
        return alphas;
    }
};

TEST_F(TextBarEndToEnd, StylesSizeAndQualityFromTheBar)
{
    StartWithText();
    const int steps = Stack().UndoSize();

    // Mixed bold shows indeterminate; pressing bold makes all of it bold, as one step.
    Selection().Set(0, 2);
    Command(ID_TEXT_BOLD);
    Selection().Set(0, 5);
    EXPECT_EQ(Check(ID_TEXT_BOLD), 2);
    Command(ID_TEXT_BOLD);
    EXPECT_EQ(Check(ID_TEXT_BOLD), 1);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(layer->GetProsel()->GetAtts(i)->GetBool(Prosel::GlyphBoolBold)) << i;
    ASSERT_EQ(Stack().UndoSize(), steps + 2);

    // The size list applies points at the document's resolution.
    CXTPControlComboBox& size = Combo(ID_TEXT_SIZE);
    const int row = size.FindString(-1, "48");
    ASSERT_GE(row, 0);
    size.SetCurSel(row);
    Command(ID_TEXT_SIZE);
    EXPECT_EQ(layer->GetProsel()->GetAtts(3)->GetInt(Prosel::GlyphIntSize), TextBarSizeToEngine(48000, Document().GetResolution()));
    EXPECT_EQ(Stack().UndoSize(), steps + 3);
    Stack().Undo();
    EXPECT_EQ(layer->GetProsel()->GetAtts(3)->GetInt(Prosel::GlyphIntSize), Prosel::kDefaultGlyphSize);

    // The font list applies a face by name.
    CXTPControlComboBox& font = Combo(ID_TEXT_FONT);
    const int face = font.FindString(-1, "DejaVu Serif");
    ASSERT_GE(face, 0);
    font.SetCurSel(face);
    Command(ID_TEXT_FONT);
    EXPECT_EQ(layer->GetProsel()->GetAtts(2)->GetString(Prosel::GlyphStringFace), font.GetLBText(face));
    Stack().Undo();

    // The anti-alias list changes the layer at once, with no step: "None" leaves no partial alpha.
    CXTPControlComboBox& quality = Combo(ID_TEXT_ANTIALIAS);
    ASSERT_EQ(quality.GetCount(), 4);
    EXPECT_EQ(quality.GetLBText(3), "Super-Sample");
    EXPECT_NE(Alphas().size(), 2u);
    quality.SetCurSel(0);
    Command(ID_TEXT_ANTIALIAS);
    EXPECT_EQ(layer->GetQuality(), 0);
    EXPECT_EQ(Alphas(), (std::set<int>{0, 255}));
    EXPECT_EQ(Stack().UndoSize(), steps + 2);
}

TEST_F(TextBarEndToEnd, BeforeAnyTextTheSizeListShowsAndSetsTheSizeAClickGivesNewText)
{
    Start(QSize(1000, 500), qRgb(255, 255, 255));
    view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view->SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    const double ppi = Document().GetResolution();
    const auto clickAndType = [&](CPoint at) {
        SendViewMouse(*view, QEvent::MouseButtonPress, at);
        SendViewMouse(*view, QEvent::MouseButtonRelease, at);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(view, &press);
        auto* made = dynamic_cast<CTypeLayer*>(Document().GetTopLayer());
        return made ? made->GetProsel()->GetAtts(0)->GetInt(Prosel::GlyphIntSize) : -1;
    };
    const auto shownSize = [&] {
        Frame().GetContextToolbar()->UpdateCmdUI();
        CXTPControlComboBox& size = Combo(ID_TEXT_SIZE);
        return size.GetCurSel() < 0 ? std::string() : size.GetLBText(size.GetCurSel());
    };

    // Before any text the list is open and shows a size that suits the picture: a twenty-fifth
    // of its 500-pixel side, 20 pixels, which a click gives new text.
    EXPECT_TRUE(Enabled(ID_TEXT_SIZE));
    EXPECT_TRUE(Enabled(ID_TEXT_FONT));
    EXPECT_EQ(shownSize(), std::to_string(std::lround(20 * 72 / ppi)));
    EXPECT_EQ(clickAndType({40, 100}), 20 * 32);
    SendViewMouse(*view, QEvent::MouseButtonPress, {600, 450});
    SendViewMouse(*view, QEvent::MouseButtonRelease, {600, 450});

    // A size chosen while no text is edited is no step; the next click's text takes it.
    const int steps = Stack().UndoSize();
    CXTPControlComboBox& size = Combo(ID_TEXT_SIZE);
    size.SetCurSel(size.FindString(-1, "48"));
    Command(ID_TEXT_SIZE);
    EXPECT_EQ(Stack().UndoSize(), steps);
    EXPECT_EQ(shownSize(), "48");
    EXPECT_EQ(clickAndType({40, 300}), TextBarSizeToEngine(48000, ppi));
}

TEST_F(TextBarEndToEnd, ForegroundColourOnAGradientTextFirstRemovesTheFill)
{
    StartWithText();
    CLinearFill gradient;
    const Kernel::CGradientSolid blackToWhite(0xFF000000, 0xFFFFFFFF);
    gradient.SetGradient(&blackToWhite);
    layer->SetFill(&gradient);
    const int steps = Stack().UndoSize();

    GetPreferences().SetForeColour(RGB(0, 0, 255), -1);
    Document().UpdateAllViews(nullptr, Hint::ForegroundColourSet);
    EXPECT_EQ(layer->GetFill(), nullptr);
    EXPECT_EQ(layer->GetProsel()->GetAtts(0)->GetForeColorValue(), RGB(0, 0, 255));
    ASSERT_EQ(Stack().UndoSize(), steps + 2);
    Stack().Undo();
    Stack().Undo();
    EXPECT_NE(dynamic_cast<CGradientFill*>(layer->GetFill()), nullptr) << "the fill comes back";
    // Undo is a change from elsewhere that ended the editing: a click into the text takes it up.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        SendViewMouse(*view, type, layer->GetBounds().CenterPoint());
    ASSERT_NE(Document().GetTextRoot()->GetCurrentSelection(), nullptr);
    Selection().Set(0, 5);

    // The bar's well colours the text too; a gradient text shows the well greyed until then.
    auto* custom = dynamic_cast<CXTPControlCustom*>(Frame().FindContextToolbarControl(int(ID_TEXT_COLOUR)));
    ASSERT_NE(custom, nullptr);
    auto* well = custom->GetControl()->findChild<CColourRect*>();
    ASSERT_NE(well, nullptr);
    Enabled(ID_TEXT_COLOUR);
    const int before = Stack().UndoSize();
    well->SetColour(RGB(255, 0, 0), true);
    EXPECT_EQ(layer->GetFill(), nullptr);
    EXPECT_EQ(layer->GetProsel()->GetAtts(4)->GetForeColorValue(), RGB(255, 0, 0));
    EXPECT_EQ(Stack().UndoSize(), before + 2);

    // The text-selection mode's bar has no well; the text mode brings it back.
    Command(ID_TEXT1);
    EXPECT_EQ(Check(ID_TEXT1), 1);
    EXPECT_EQ(Frame().FindContextToolbarControl(int(ID_TEXT_COLOUR)), nullptr);
    Command(ID_TEXT0);
    EXPECT_EQ(Check(ID_TEXT0), 1);
    EXPECT_NE(Frame().FindContextToolbarControl(int(ID_TEXT_COLOUR)), nullptr);
}

TEST_F(TextBarEndToEnd, CharacterTabShowsAndEditsTheSelection)
{
    StartWithText();
    auto& tab = StudioTab<CCharacterTabDlg>(CCharacterTabDlg::kPaneId);
    const double ppi = Document().GetResolution();
    Document().UpdateAllViews(nullptr, Hint::TextLayoutChanged);
    CEdit& pointSize = tab.GetEdit(CharacterMeasures::PointSize);
    EXPECT_EQ(pointSize.toolTip(), "Point Size");
    EXPECT_EQ(pointSize.GetWindowText(), QString::number(CharacterMeasures::EngineToThousandths(Prosel::kDefaultGlyphSize, ppi) / 1000.0).toStdString());
    const int steps = Stack().UndoSize();

    pointSize.setFocus();
    pointSize.SetWindowText("12.34");
    QTest::keyClick(&pointSize, Qt::Key_Return);
    EXPECT_EQ(layer->GetProsel()->GetAtts(0)->GetInt(Prosel::GlyphIntSize), CharacterMeasures::ThousandthsToEngine(12300, ppi));
    ASSERT_EQ(Stack().UndoSize(), steps + 1);

    // Leading with part selected changes every paragraph, outside the undo list.
    Selection().Set(5, 5);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    Selection().Set(6, 6);
    const int afterBreak = Stack().UndoSize();
    CEdit& leading = tab.GetEdit(CharacterMeasures::Leading);
    leading.setFocus();
    leading.SetWindowText("150");
    QTest::keyClick(&leading, Qt::Key_Return);
    for (int paragraph = 0; paragraph < 2; ++paragraph)
        EXPECT_FLOAT_EQ(float(layer->GetProsel()->GetParaAtts(paragraph)->GetFloat(Prosel::ParaFloatLeading)), 1.5f);
    EXPECT_EQ(Stack().UndoSize(), afterBreak);

    Stack().Undo();
    Stack().Undo();
    EXPECT_EQ(layer->GetProsel()->GetAtts(0)->GetInt(Prosel::GlyphIntSize), Prosel::kDefaultGlyphSize);
}

} // namespace
