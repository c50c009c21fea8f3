#include "src/tools/text/TextCt.h"

#include "platform/prosel/Commands.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextMt.h"
#include "src/view/toolbase/ActiveView.h"

namespace {
constexpr int kIndeterminate = 2;

int StyleAttribute(UINT id)
{
    switch (id) {
    case ID_TEXT_BOLD: return Prosel::GlyphBoolBold;
    case ID_TEXT_ITALIC: return Prosel::GlyphBoolItalic;
    default: return Prosel::GlyphBoolUnderline;
    }
}

Prosel::CSelection* TextBarSelection()
{
    CTavrinDoc* document = GetActiveDocument();
    Prosel::CRoot* root = document ? document->GetTextRoot() : nullptr;
    return root ? root->GetCurrentSelection() : nullptr;
}

// 1 set over the whole selection, 0 clear, 2 mixed.
int StyleState(const Prosel::CSelection& selection, int attribute)
{
    Prosel::AttMaps mixed;
    const Prosel::AttMaps values = selection.GetGlyphAttsRange(&mixed);
    if (mixed.bools.contains(attribute)) return kIndeterminate;
    const auto it = values.bools.find(attribute);
    return it != values.bools.end() && it->second ? 1 : 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CTextCt, CBaseCt)
    ON_COMMAND_RANGE(ID_TEXT_BOLD, ID_TEXT_UNDERLINE, &CTextCt::OnStyle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_BOLD, ID_TEXT_UNDERLINE, &CTextCt::OnUpdateStyle)
    ON_COMMAND_RANGE(ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_JUSTIFY, &CTextCt::OnAlign)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_JUSTIFY, &CTextCt::OnUpdateAlign)
END_MESSAGE_MAP()

CTextCt::CTextCt() { RegisterWithMainFrame("TEXTCT", 149); }

void CTextCt::OnStyle(UINT id)
{
    Prosel::CSelection* selection = TextBarSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document) return;
    const int attribute = StyleAttribute(id);
    const bool on = StyleState(*selection, attribute) != 1;
    CTextMt::RunTextCommand(*document,
                            Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdApplyGlyphDelta(
                                selection, Prosel::Delta(Prosel::GlyphBool(attribute), on))),
                            true);
}

void CTextCt::OnUpdateStyle(CCmdUI* pCmdUI)
{
    const Prosel::CSelection* selection = TextBarSelection();
    pCmdUI->Enable(selection != nullptr);
    pCmdUI->SetCheck(selection ? StyleState(*selection, StyleAttribute(pCmdUI->m_nID)) : 0);
}

void CTextCt::OnAlign(UINT id)
{
    Prosel::CSelection* selection = TextBarSelection();
    CTavrinDoc* document = GetActiveDocument();
    if (!selection || !document) return;
    CTextMt::RunTextCommand(
        *document, Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdFormatLayout(selection, int(id - ID_TEXT_ALIGN_LEFT), true)),
        true);
}

void CTextCt::OnUpdateAlign(CCmdUI* pCmdUI)
{
    const Prosel::CSelection* selection = TextBarSelection();
    pCmdUI->Enable(selection != nullptr);
    pCmdUI->SetCheck(selection && selection->GetLayout()->GetAlignment() == int(pCmdUI->m_nID - ID_TEXT_ALIGN_LEFT));
}
