/*
 * Shows the measures of the active text layer's selection in five edits and applies what is typed
 * there. Refresh reads the selection into m_shown and fills the edits; OnEditCommitted compares
 * the typed number with m_shown, applies the change and refreshes again. Two flags keep these
 * paths apart: m_refreshing stops filled-in values from counting as edits, and m_applying holds
 * back refreshes during a change. Document hints arrive through a hook that RegisterCharacterTab
 * installs.
 */
#include "src/panels/character/CharacterTabDlg.h"

#include "src/panels/character/CharacterTabStrings.h"
#include "src/panels/character/TextColourWell.h"

#include "platform/prosel/Commands.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/tools/text/TextBarHooks.h"
#include "src/tools/text/TextMt.h"
#include "src/view/toolbase/ActiveView.h"

#include <QResizeEvent>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr UINT kCharacterTemplate = 1104;
constexpr int kCharacterRowHeight = 19;
constexpr int kCharacterIconSpace = 18;
constexpr int kCharacterRows[3] = {2, 23, 44};

// The tab that receives hints: set when the factory builds it and reset when Qt destroys it.
CCharacterTabDlg* g_characterTab = nullptr;

// The selection of the active document's active text layer, or null.
Prosel::CSelection* CharacterSelection(CTavrinDoc*& document)
{
    // The document is handed back even when the result is null, and may itself be null, so callers
    // test the selection before touching it.
    document = GetActiveDocument();
    auto* layer = document ? dynamic_cast<CTypeLayer*>(document->GetCurrentLayer()) : nullptr;
    return layer && layer->GetLayout() ? layer->GetLayout()->GetSelection() : nullptr;
}

std::string ShownText(const std::optional<double>& value)
{
    if (!value) return {};
    char text[32];
    // %g drops trailing zeros, so 12.0 shows as "12" and 12.5 as "12.5".
    std::snprintf(text, sizeof text, "%g", *value);
    return text;
}
} // namespace

CCharacterTabDlg::CCharacterTabDlg() : LXDockDialogBase(kCharacterTemplate)
{
    // The field number indexes the edits, their control ids and their tooltips and is cast to
    // Field on commit, so all of them must keep the enum's order.
    for (int field = 0; field < 5; ++field) {
        m_edits[field] = new CEdit(this);
        m_edits[field]->SetDlgCtrlID(kEditIds[field]);
        m_edits[field]->setToolTip(QString::fromStdString(CharacterTabStrings::Text(CharacterTabStrings::Tooltips[field])));
        QObject::connect(m_edits[field], &QLineEdit::editingFinished, m_edits[field],
                         [this, field] { OnEditCommitted(CharacterMeasures::Field(field)); });
    }
    m_edits[CharacterMeasures::Leading]->SetWindowText("100");
    m_edits[CharacterMeasures::Width]->SetWindowText("100");
    m_edits[CharacterMeasures::Advance]->SetWindowText("100");
}

void CCharacterTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    // Two columns of edits, each after its icon cell.
    const int cx = event->size().width();
    // For a width of 206 each edit is 84 wide: the first column covers 18 to 102 and the second
    // 121 to 205.
    const int w = (cx - 6) / 2 - 16;
    // Column and row of each edit, in Field order: size and leading, then spacing and width, then
    // advance alone.
    const int places[5][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    for (int field = 0; field < 5; ++field)
        m_edits[field]->setGeometry(places[field][0] ? cx / 2 + kCharacterIconSpace : kCharacterIconSpace,
                                    kCharacterRows[places[field][1]], w, kCharacterRowHeight);
}

void CCharacterTabDlg::OnDocumentUpdate(LPARAM hint)
{
    // A running edit can raise these same hints; OnEditCommitted refreshes once itself when the
    // change is done.
    if (m_applying) return;
    if (hint == Hint::SelectionChanged || hint == Hint::SelectionMoved || hint == Hint::TextLayoutChanged) Refresh();
}

void CCharacterTabDlg::Refresh()
{
    CTavrinDoc* document = nullptr;
    const Prosel::CSelection* selection = CharacterSelection(document);
    // Without a text selection the edits keep their last contents.
    if (!selection) return;
    m_refreshing = true;
    m_shown = CharacterMeasures::Read(*selection, document->GetResolution());
    for (int field = 0; field < 5; ++field) m_edits[field]->SetWindowText(ShownText(m_shown.value[field]));
    m_refreshing = false;
}

void CCharacterTabDlg::OnEditCommitted(CharacterMeasures::Field field)
{
    CTavrinDoc* document = nullptr;
    Prosel::CSelection* selection = CharacterSelection(document);
    const std::string text = m_edits[field]->GetWindowText();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character that is not part of a number, so "12pt" counts as 12,
    // while text with no leading number leaves end at the start and is ignored.
    if (m_refreshing || !selection || text.empty() || end == text.c_str()) return;
    const std::optional<double>& before = m_shown.value[field];
    // Qt also signals editingFinished when an edit loses focus, so an unchanged value must not
    // produce a command. A blank, mixed measure has nothing to compare with, and any number is
    // applied.
    if (before && std::abs(*before - value) < 1e-9) return;
    m_applying = true;
    if (field == CharacterMeasures::Leading) {
        CharacterMeasures::ApplyLeading(*selection, value);
    } else {
        // m_shown goes along because it tells whether the typed spacing and width are relative or
        // absolute.
        CTextMt::RunTextCommand(*document,
                                Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdApplyGlyphDelta(
                                    selection, CharacterMeasures::GlyphChange(field, value, m_shown, document->GetResolution()))),
                                true);
    }
    m_applying = false;
    // The edit then shows what the selection holds, not what was typed: at 72 ppi a size of 12.37
    // is sent as 394 engine units, which read back as 12.313.
    Refresh();
}

void RegisterCharacterTab(StudioTabRegistry& tabs)
{
    tabs.Add(CCharacterTabDlg::kPaneId, [] {
        auto tab = std::make_unique<CCharacterTabDlg>();
        g_characterTab = tab.get();
        QObject::connect(tab.get(), &QObject::destroyed, [] { g_characterTab = nullptr; });
        return tab;
    });
    InstallTextColourWell();
    TextBarHooks().characterTabUpdate = [](LPARAM hint) {
        // The hook outlives the tab and may be called before one is built, hence the null test.
        if (g_characterTab) g_characterTab->OnDocumentUpdate(hint);
    };
}
