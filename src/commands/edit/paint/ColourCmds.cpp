/*
 * Stores the painting colours in the preferences, in the pair that belongs to the document's edit
 * target, and then tells the main window. The two set commands do this work, and the foreground
 * one also notifies the document's views. Reset and swap hold no logic for storing or notifying:
 * they build both set commands on the stack, give them their own document and call Do on each,
 * foreground first.
 */
#include "src/commands/edit/paint/ColourCmds.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/Preferences.h"

IMPLEMENT_SERIAL(CSetForegroundColourCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSetBackgroundColourCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CResetColourSwatchesCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSwapColourSwatchesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

int EditTargetOf(const CCmd& command)
{
    const CTavrinDoc* document = command.GetDocument();
    return document ? document->GetEditTarget() : EditTarget::LayerPixels;
}

void TellMainWindow(DWORD colour, bool background)
{
    // SendMessage returns only after the window has handled the message. Without a main window the
    // colour is still stored and just the notice is dropped.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COLOUR_CHANGED, WPARAM(colour), background ? 1 : 0);
}

} // namespace

// Loads the schema default, white. The constructor that takes a colour delegates to this one first
// and then overwrites the value.
CSetForegroundColourCmd::CSetForegroundColourCmd() { ResetParams(); }

const CParamSchema<CSetForegroundColourCmd>& CSetForegroundColourCmd::Schema()
{
    static const CParamSchema<CSetForegroundColourCmd> schema(
        10, {ParamField<&CSetForegroundColourCmd::m_colour>("Colour", DWORD(0xFFFFFF))});
    return schema;
}

std::string CSetForegroundColourCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_SET_FOREGROUND_COLOUR);
}

int CSetForegroundColourCmd::Do()
{
    // The preferences are written before anyone is told, so a window or view that reads them in
    // response finds the new colour.
    GetPreferences().SetForeColour(m_colour, EditTargetOf(*this));
    TellMainWindow(m_colour, false);
    if (CTavrinDoc* document = GetDocument()) document->UpdateAllViews(nullptr, Hint::ForegroundColourSet);
    return CmdResult::Done;
}

CSetBackgroundColourCmd::CSetBackgroundColourCmd() { ResetParams(); }

const CParamSchema<CSetBackgroundColourCmd>& CSetBackgroundColourCmd::Schema()
{
    static const CParamSchema<CSetBackgroundColourCmd> schema(
        10, {ParamField<&CSetBackgroundColourCmd::m_colour>("Colour", DWORD(0xFFFFFF))});
    return schema;
}

std::string CSetBackgroundColourCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_SET_BACKGROUND_COLOUR);
}

int CSetBackgroundColourCmd::Do()
{
    // Same order as for the foreground: store first, then notify. No view hint is sent for the
    // background.
    GetPreferences().SetBackColour(m_colour, EditTargetOf(*this));
    TellMainWindow(m_colour, true);
    return CmdResult::Done;
}

std::string CResetColourSwatchesCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_RESET_COLOUR_SWATCHES);
}

int CResetColourSwatchesCmd::Do()
{
    CSetForegroundColourCmd foreground(0x000000);
    // The document must be handed on: without it the set command would fall back to the layer
    // pair, even when a mask is being edited.
    foreground.SetDocument(GetDocument());
    // Do is called directly and not through a session, so the set commands run as parts of this
    // command.
    foreground.Do();
    CSetBackgroundColourCmd background(0xFFFFFF);
    background.SetDocument(GetDocument());
    background.Do();
    return CmdResult::Done;
}

std::string CSwapColourSwatchesCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_SWAP_COLOUR_SWATCHES);
}

int CSwapColourSwatchesCmd::Do()
{
    const int target = EditTargetOf(*this);
    // Both colours are read before either is set. With black in front and white behind, reading
    // the foreground only after the first Do would give white for both.
    const COLORREF oldForeground = GetPreferences().GetForeColour(target);
    const COLORREF oldBackground = GetPreferences().GetBackColour(target);
    CSetForegroundColourCmd foreground(oldBackground);
    foreground.SetDocument(GetDocument());
    foreground.Do();
    CSetBackgroundColourCmd background(oldForeground);
    background.SetDocument(GetDocument());
    background.Do();
    return CmdResult::Done;
}
