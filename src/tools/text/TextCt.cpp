/*
 * Connects the controls of the text bar with the text being edited. A command handler reads the
 * control, builds an engine command on the selection of the active document's text root and hands
 * it to CTextMt::RunTextCommand; the matching update handler reads the same selection back into
 * the control. Without a selection, font and size are kept by the text tool for new text. CTextCt
 * holds no state itself: document, layer, selection and tool are looked up again on every call, so
 * a null among them means the handler has nothing to act on.
 */
#include "src/tools/text/TextCt.h"

#include "platform/prosel/Commands.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/SolidFillByName.h"
#include "src/document/text/TypeLayer.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextBarHooks.h"
#include "src/tools/text/TextMt.h"
#include "src/tools/text/TextToolStrings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoVectorFill.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolManager.h"

#include <cmath>
#include <string>

namespace {
// StyleState returns this for a mixed style and OnUpdateStyle passes it straight to SetCheck, so
// it has to stay the check value for indeterminate.
constexpr int kIndeterminate = 2;
// 72 points to the inch, times 1000.
constexpr double kThousandthsPerInch = 72000;
constexpr double kEngineUnits = 32;
constexpr int kTextBarPixels = -1;

// Bold and italic are matched by id and everything else counts as underline, so an id added to the
// style range needs its own case here.
int StyleAttribute(UINT id)
{
    switch (id) {
    case ID_TEXT_BOLD: return Prosel::GlyphBoolBold;
    case ID_TEXT_ITALIC: return Prosel::GlyphBoolItalic;
    default: return Prosel::GlyphBoolUnderline;
    }
}

// Null means that no text is being edited: CTextMt sets the root's current selection when editing
// starts and clears it when editing ends.
Prosel::CSelection* TextBarSelection()
{
    CTavrinDoc* document = GetActiveDocument();
    Prosel::CRoot* root = document ? document->GetTextRoot() : nullptr;
    return root ? root->GetCurrentSelection() : nullptr;
}

CTypeLayer* ActiveTextLayer()
{
    CTavrinDoc* document = GetActiveDocument();
    return document ? dynamic_cast<CTypeLayer*>(document->GetCurrentLayer()) : nullptr;
}

// 1 set over the whole selection, 0 clear, 2 mixed.
int StyleState(const Prosel::CSelection& selection, int attribute)
{
    Prosel::AttMaps mixed;
    const Prosel::AttMaps values = selection.GetGlyphAttsRange(&mixed);
    // Mixed is tested before the value, so a value that is also in the map cannot pass for the
    // whole selection. An attribute found in neither map counts as clear.
    if (mixed.bools.contains(attribute)) return kIndeterminate;
    const auto it = values.bools.find(attribute);
    return it != values.bools.end() && it->second ? 1 : 0;
}

// A glyph attribute over the selection, empty when the selection mixes values.
template <class Map>
std::optional<typename Map::mapped_type> SingleValue(const Map& values, const Map& mixed, int attribute)
{
    const auto it = values.find(attribute);
    // An attribute without any value gives the same empty result as a mixed one, so callers show
    // no choice for both.
    if (mixed.contains(attribute) || it == values.end()) return std::nullopt;
    return it->second;
}

int RoundHalfAwayFromZero(double value) { return int(value < 0 ? value - 0.5 : value + 0.5); }

// The common way of style, font, size and colour into the text. Without a selection it does
// nothing, which lets OnFont and OnSize call it after they have told the tool.
void ApplyGlyphDelta(Prosel::CGlyphAttsDelta delta)
{
    Prosel::CSelection* selection = TextBarSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document) return;
    // Pending text is not a layer yet: its changes are no undo steps.
    CTextMt::RunTextCommand(*document, Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdApplyGlyphDelta(selection, std::move(delta))),
                            !HasPendingTextCreation(*document));
}

// Handlers of plain commands get no control passed in, so they find theirs on the bar by id. Null
// when there is no frame, the bar lacks the id or the control is no combo.
CXTPControlComboBox* BarCombo(UINT id)
{
    IToolHostFrame* host = GetToolHostFrame();
    return host ? dynamic_cast<CXTPControlComboBox*>(host->FindContextToolbarControl(int(id))) : nullptr;
}

// The combo being updated, unless it is open.
CXTPControlComboBox* ClosedCombo(CCmdUI* pCmdUI)
{
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(pCmdUI));
    // An update while the list is open would move the row under the user who is choosing, so an
    // open combo is treated as absent.
    return combo && !combo->GetDroppedState() ? combo : nullptr;
}

// Empty text, or text the list lacks, gives row -1 and so no selected row. The row is set only
// when it differs, because updates run again and again.
void SelectComboText(CXTPControlComboBox& combo, const std::optional<std::string>& text)
{
    int row = -1;
    for (int i = 0; text && i < combo.GetCount(); ++i)
        if (combo.GetLBText(i) == *text) row = i;
    if (combo.GetCurSel() != row) combo.SetCurSel(row);
}

// Puts a size the list lacks (a dragged one, one that suits the document) in its place.
void ListSize(CXTPControlComboBox& combo, const std::string& text)
{
    // Expects the list in ascending order and puts the new size before the first larger one. With
    // 12 and 14 listed, 13 passes 12, stops at 14 and goes in at row 1; a size above them all ends
    // at the bottom. The sizes are compared as numbers, since as text "8" would come after "12".
    const double points = std::atof(text.c_str());
    int row = 0;
    for (; row < combo.GetCount(); ++row) {
        const std::string item = combo.GetLBText(row);
        if (item == text) return;
        if (std::atof(item.c_str()) > points) break;
    }
    combo.InsertString(row, text);
}

// The text tool, whose face and size new text takes.
CTextMt* TextTool() { return dynamic_cast<CTextMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_TEXT))); }

// A size in thousandths of a point as the size list writes it.
std::string SizeText(int thousandths)
{
    return thousandths % 1000 == 0 ? std::to_string(thousandths / 1000) : std::to_string(thousandths / 1000.0);
}
} // namespace

// 12 points at 96 pixels per inch: 96 * 12000 * 32 / 72000 = 512, which is 16 pixels of 32 units.
int TextBarSizeToEngine(double thousandths, double ppi)
{
    return RoundHalfAwayFromZero(ppi * thousandths * kEngineUnits / kThousandthsPerInch);
}

// The way back: 512 at 96 pixels per inch gives 512 * 72000 / (32 * 96) = 12000. A resolution of
// zero or less gives 0 instead of a division by zero.
int TextBarSizeFromEngine(int size, double ppi)
{
    return ppi > 0 ? RoundHalfAwayFromZero(size * kThousandthsPerInch / (kEngineUnits * ppi)) : 0;
}

// OnAlign and OnTextMode subtract the first id of their range to get an index, and their update
// handlers do the same. The ids of those ranges must therefore stay consecutive and in the order
// of the alignments and modes they stand for.
BEGIN_MESSAGE_MAP(CTextCt, CBaseCt)
    ON_COMMAND_RANGE(ID_TEXT_BOLD, ID_TEXT_UNDERLINE, &CTextCt::OnStyle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_BOLD, ID_TEXT_UNDERLINE, &CTextCt::OnUpdateStyle)
    ON_COMMAND_RANGE(ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_JUSTIFY, &CTextCt::OnAlign)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_JUSTIFY, &CTextCt::OnUpdateAlign)
    ON_COMMAND(ID_TEXT_FONT, &CTextCt::OnFont)
    ON_UPDATE_COMMAND_UI(ID_TEXT_FONT, &CTextCt::OnUpdateFont)
    ON_COMMAND(ID_TEXT_SIZE, &CTextCt::OnSize)
    ON_UPDATE_COMMAND_UI(ID_TEXT_SIZE, &CTextCt::OnUpdateSize)
    ON_COMMAND(ID_TEXT_ANTIALIAS, &CTextCt::OnQuality)
    ON_UPDATE_COMMAND_UI(ID_TEXT_ANTIALIAS, &CTextCt::OnUpdateQuality)
    ON_COMMAND(ID_TEXT_COLOUR, &CTextCt::OnColourWell)
    ON_UPDATE_COMMAND_UI(ID_TEXT_COLOUR, &CTextCt::OnUpdateColourWell)
    ON_COMMAND_RANGE(CTextMt::kCommitPendingText, CTextMt::kCancelPendingText, &CTextCt::OnEndPendingText)
    ON_UPDATE_COMMAND_UI_RANGE(CTextMt::kCommitPendingText, CTextMt::kCancelPendingText, &CTextCt::OnUpdateEndPendingText)
    ON_COMMAND_RANGE(ID_TEXT0, ID_TEXT1, &CTextCt::OnTextMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT0, ID_TEXT1, &CTextCt::OnUpdateTextMode)
END_MESSAGE_MAP()

CTextCt::CTextCt() { RegisterWithMainFrame("TEXTCT", 149); }

// A new foreground colour goes into the edited text here when the active layer is a text layer;
// ApplyTextColour then still needs a selection to act.
void CTextCt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseCt::OnUpdate(pSender, lHint, pHint);
    const CTavrinDoc* document = GetActiveDocument();
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    // During a drag or while the document is busy nothing is passed on, so no colour step starts
    // inside another change and the Character tab waits for a later update.
    if (!document || (tool && tool->IsTracking()) || document->IsBusy()) return;
    if (lHint == Hint::ForegroundColourSet && ActiveTextLayer())
        ApplyTextColour(GetPreferences().GetForeColour(kTextBarPixels) & 0xFFFFFF);
    if (TextBarHooks().characterTabUpdate) TextBarHooks().characterTabUpdate(lHint);
}

// Also the path of the colour well. Without a text selection it returns before the fill is
// touched, so a gradient is not lost for a colour that could go nowhere.
void CTextCt::ApplyTextColour(COLORREF colour)
{
    CTavrinDoc* document = GetActiveDocument();
    CTypeLayer* layer = ActiveTextLayer();
    if (!document || !TextBarSelection()) return;
    // The answer is kept in a variable because the fill is gone by the end: asked again there, the
    // test would be false and EndEdit would be missed.
    const bool removeFill = layer && layer->GetFill() && !IsSolidFill(layer->GetFill());
    if (removeFill) {
        // A gradient or other fill hides the text colours: it goes first, as its own step.
        document->BeginEdit();
        if (const auto record = CreateUndoRecord<CUndoVectorFill>(document, UndoType::VectorFill)) {
            // The record gets the layer while the old fill is still on it; SetFill must stay below
            // this line.
            record->SetLayer(*layer);
            Kernel::CPtr<CCmd> step(new DummyCmd(record.get(), TextToolStrings::Text(TextToolStrings::EditTextLayer)));
            step->SetDocument(document);
            layer->SetFill(nullptr);
            CmdSession(document).Execute(step);
        } else {
            // Without a record the fill still has to go, or the new text colour would stay hidden;
            // this removal then has no undo step.
            layer->SetFill(nullptr);
        }
    }
    ApplyGlyphDelta(Prosel::Delta(Prosel::CColorRGBAtt{colour}));
    if (removeFill) document->EndEdit();
}

void CTextCt::OnStyle(UINT id)
{
    const Prosel::CSelection* selection = TextBarSelection();
    if (!selection) return;
    const int attribute = StyleAttribute(id);
    // States 0 and 2 give true and state 1 gives false, so two presses on a mixed selection first
    // set the style everywhere and then clear it.
    ApplyGlyphDelta(Prosel::Delta(Prosel::GlyphBool(attribute), StyleState(*selection, attribute) != 1));
}

void CTextCt::OnUpdateStyle(CCmdUI* pCmdUI)
{
    const Prosel::CSelection* selection = TextBarSelection();
    pCmdUI->Enable(selection != nullptr);
    pCmdUI->SetCheck(selection ? StyleState(*selection, StyleAttribute(pCmdUI->m_nID)) : 0);
}

// Alignment belongs to the layout and not to the glyphs, so it has its own engine command in place
// of ApplyGlyphDelta. The distance from the left button's id is the engine's alignment number,
// left being 0.
void CTextCt::OnAlign(UINT id)
{
    Prosel::CSelection* selection = TextBarSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document) return;
    CTextMt::RunTextCommand(
        *document, Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdFormatLayout(selection, int(id - ID_TEXT_ALIGN_LEFT), true)),
        !HasPendingTextCreation(*document));
}

void CTextCt::OnUpdateAlign(CCmdUI* pCmdUI)
{
    const Prosel::CSelection* selection = TextBarSelection();
    pCmdUI->Enable(selection != nullptr);
    pCmdUI->SetCheck(selection && selection->GetLayout()->GetAlignment() == int(pCmdUI->m_nID - ID_TEXT_ALIGN_LEFT));
}

// Works without edited text too: the face is then kept by the tool alone, since ApplyGlyphDelta
// finds no selection.
void CTextCt::OnFont()
{
    const CXTPControlComboBox* combo = BarCombo(ID_TEXT_FONT);
    if (!combo || combo->GetCurSel() < 0) return;
    const std::string face = combo->GetLBText(combo->GetCurSel());
    // The tool keeps the face for new text; edited text takes it at once.
    if (CTextMt* tool = TextTool()) tool->SetFace(face);
    ApplyGlyphDelta(Prosel::Delta(Prosel::CRtfFont{face, 0, 0}));
}

// Usable as long as there is edited text or a text tool to keep the face. Edited text wins over
// the tool's face, and a selection with several faces leaves the combo without a row.
void CTextCt::OnUpdateFont(CCmdUI* pCmdUI)
{
    const Prosel::CSelection* selection = TextBarSelection();
    const CTextMt* tool = TextTool();
    pCmdUI->Enable(selection != nullptr || tool != nullptr);
    CXTPControlComboBox* combo = ClosedCombo(pCmdUI);
    if (!combo) return;
    if (!selection) {
        if (tool) SelectComboText(*combo, tool->GetFace());
        return;
    }
    Prosel::AttMaps mixed;
    const Prosel::AttMaps values = selection->GetGlyphAttsRange(&mixed);
    SelectComboText(*combo, SingleValue(values.strings, mixed.strings, Prosel::GlyphStringFace));
}

void CTextCt::OnSize()
{
    const CXTPControlComboBox* combo = BarCombo(ID_TEXT_SIZE);
    const CTavrinDoc* document = GetActiveDocument();
    if (!combo || !document || combo->GetCurSel() < 0) return;
    const double points = std::atof(combo->GetLBText(combo->GetCurSel()).c_str());
    // std::atof gives 0 for text that is no number, so such a row is refused together with zero
    // and negative sizes.
    if (points <= 0) return;
    if (CTextMt* tool = TextTool()) tool->SetPoints(points);
    // The tool keeps points, while the engine needs a length that depends on the resolution: "12"
    // at 300 pixels per inch becomes 300 * 12000 * 32 / 72000 = 1600, or 50 pixels.
    ApplyGlyphDelta(Prosel::Delta(Prosel::GlyphIntSize, TextBarSizeToEngine(points * 1000, document->GetResolution())));
}

// Takes the size back from engine units at the document's resolution, or from the tool when no
// text is edited. Mixed sizes leave the text empty, so no row is added and none stays selected.
void CTextCt::OnUpdateSize(CCmdUI* pCmdUI)
{
    const Prosel::CSelection* selection = TextBarSelection();
    const CTavrinDoc* document = GetActiveDocument();
    const CTextMt* tool = TextTool();
    pCmdUI->Enable(document && (selection || tool));
    CXTPControlComboBox* combo = ClosedCombo(pCmdUI);
    if (!combo || !document) return;
    std::optional<std::string> text;
    if (!selection) {
        if (tool) text = SizeText(RoundHalfAwayFromZero(tool->GetPoints(*document) * 1000));
    } else {
        Prosel::AttMaps mixed;
        const Prosel::AttMaps values = selection->GetGlyphAttsRange(&mixed);
        if (const std::optional<int> size = SingleValue(values.ints, mixed.ints, Prosel::GlyphIntSize))
            text = SizeText(TextBarSizeFromEngine(*size, document->GetResolution()));
    }
    // The size is listed before it is selected, because SelectComboText can choose only a row that
    // exists.
    if (text) ListSize(*combo, *text);
    SelectComboText(*combo, text);
}

// The row number is itself the quality, so the list filled by CTextMt::InitContextControl has to
// keep the order of the quality values. Choosing the present quality again returns early and
// leaves the document unmodified.
void CTextCt::OnQuality()
{
    const CXTPControlComboBox* combo = BarCombo(ID_TEXT_ANTIALIAS);
    CTavrinDoc* document = GetActiveDocument();
    CTypeLayer* layer = ActiveTextLayer();
    if (!combo || !document || !layer || combo->GetCurSel() < 0 || combo->GetCurSel() == layer->GetQuality()) return;
    // Not an undo step: the document only becomes modified.
    document->BeginEdit();
    layer->SetQuality(combo->GetCurSel());
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
}

void CTextCt::OnUpdateQuality(CCmdUI* pCmdUI)
{
    const CTypeLayer* layer = ActiveTextLayer();
    pCmdUI->Enable(layer != nullptr);
    CXTPControlComboBox* combo = ClosedCombo(pCmdUI);
    if (layer && combo && combo->GetCurSel() != layer->GetQuality()) combo->SetCurSel(layer->GetQuality());
}

void CTextCt::OnColourWell()
{
    IToolHostFrame* host = GetToolHostFrame();
    const CXTPControl* well = host ? host->FindContextToolbarControl(int(ID_TEXT_COLOUR)) : nullptr;
    COLORREF colour = 0;
    // The hook returns false for a control that is not its well; the 0 in colour is then not
    // applied as black.
    if (well && TextBarHooks().wellColour && TextBarHooks().wellColour(*well, colour)) ApplyTextColour(colour);
}

// A fill that is not solid hides the text colours, so the well shows none. Otherwise it shows the
// foreground colour when no text is edited, or the one colour of the selection; mixed colours
// leave it indeterminate.
void CTextCt::OnUpdateColourWell(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    CXTPControl* well = CXTPControl::FromUI(pCmdUI);
    if (!well || !TextBarHooks().showWellColour) return;
    const CTypeLayer* layer = ActiveTextLayer();
    const Prosel::CSelection* selection = TextBarSelection();
    std::optional<COLORREF> shown;
    if (layer && layer->GetFill() && !IsSolidFill(layer->GetFill())) {
        shown.reset();
    } else if (!selection) {
        shown = GetPreferences().GetForeColour(kTextBarPixels) & 0xFFFFFF;
    } else {
        Prosel::AttMaps mixed;
        const Prosel::AttMaps values = selection->GetGlyphAttsRange(&mixed);
        if (!mixed.colour && values.colour) shown = *values.colour;
    }
    TextBarHooks().showWellColour(*well, shown);
}

// One handler for both buttons: the cancel id makes the last argument of EndTextCreation true, the
// commit id makes it false.
void CTextCt::OnEndPendingText(UINT id)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document || !HasPendingTextCreation(*document)) return;
    CToolManager& tools = CToolManager::Instance();
    auto* tool = dynamic_cast<CTextMt*>(tools.GetTool(int(ID_TOOL_TEXT)));
    // The caret leaves the text before the text goes.
    if (tool && tools.GetCurrentTool() == tool) tool->EndEditing();
    EndTextCreation(*document, id == CTextMt::kCancelPendingText);
    // The commit and cancel buttons are on the bar only while text is pending, so the bar is built
    // again now that it is not.
    if (IToolHostFrame* host = GetToolHostFrame(); host && tool && tools.GetCurrentTool() == tool) host->UpdateContextToolbar(tool, true);
}

void CTextCt::OnUpdateEndPendingText(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    pCmdUI->Enable(document && HasPendingTextCreation(*document));
}

// The tool is selected first, because SetTextMode ends and restarts its activity. The bar is
// rebuilt last, as its controls depend on the new mode.
void CTextCt::OnTextMode(UINT id)
{
    CToolManager& tools = CToolManager::Instance();
    tools.SelectTool(int(ID_TOOL_TEXT));
    auto* tool = dynamic_cast<CTextMt*>(tools.GetTool(int(ID_TOOL_TEXT)));
    if (!tool) return;
    UpdateFlyout(int(ID_TOOL_TEXT), int(id));
    tool->SetTextMode(int(id - ID_TEXT0));
    if (IToolHostFrame* host = GetToolHostFrame()) host->UpdateContextToolbar(tool, true);
}

void CTextCt::OnUpdateTextMode(CCmdUI* pCmdUI)
{
    const CToolManager& tools = CToolManager::Instance();
    const auto* tool = dynamic_cast<const CTextMt*>(tools.GetTool(int(ID_TOOL_TEXT)));
    pCmdUI->Enable(GetActiveDocument() != nullptr);
    // The mode outlives a change of tool, so the button is checked only while the text tool is
    // also the current one.
    pCmdUI->SetCheck(tool && tools.GetCurrentToolId() == int(ID_TOOL_TEXT) && tool->GetTextMode() == int(pCmdUI->m_nID - ID_TEXT0));
}
