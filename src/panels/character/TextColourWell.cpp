/*
 * Puts a colour well on the text bar through three hooks: one makes the control, one reads its
 * colour and one shows a colour. The well sits in a holder widget that catches its change command
 * and sends it on to the main window. The reading and showing hooks find the well again by casting
 * the control's widget back to that holder, so a control of another kind is left alone.
 */
#include "src/panels/character/TextColourWell.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextBarHooks.h"

#include <QHBoxLayout>

namespace {
constexpr int kWellSide = 20;

// Holds the well on the bar and passes its colour changes on to the main window.
class CTextColourWellHolder : public QWidget, public CWnd {
public:
    CTextColourWellHolder() : CWnd(this), m_well(new CColourRect(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_well);
        m_well->setFixedSize(kWellSide, kWellSide);
        m_well->SetDlgCtrlID(ID_TEXT_COLOUR);
    }
    CColourRect& Well() const { return *m_well; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(DWORD(wParam)) != ID_TEXT_COLOUR || HIWORD(DWORD(wParam)) != kSwatchChanged) return CWnd::OnCommand(wParam, lParam);
        // lParam is 0, so the message tells only that the colour changed; the colour itself is
        // read through the wellColour hook.
        if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_TEXT_COLOUR), kSwatchChanged), 0);
        return true;
    }

private:
    CColourRect* m_well;
};

CColourRect* WellOf(const CXTPControl& control)
{
    const auto* custom = dynamic_cast<const CXTPControlCustom*>(&control);
    auto* holder = custom ? dynamic_cast<CTextColourWellHolder*>(custom->GetControl()) : nullptr;
    return holder ? &holder->Well() : nullptr;
}
} // namespace

void InstallTextColourWell()
{
    TextBarHookSet& hooks = TextBarHooks();
    hooks.colourWell = [] {
        auto* custom = new CXTPControlCustom;
        custom->SetControl(new CTextColourWellHolder);
        return static_cast<CXTPControl*>(custom);
    };
    hooks.wellColour = [](const CXTPControl& control, COLORREF& colour) {
        // Without a well the hook returns false and leaves the caller's colour as it was.
        const CColourRect* well = WellOf(control);
        if (well) colour = well->GetColour();
        return well != nullptr;
    };
    hooks.showWellColour = [](CXTPControl& control, std::optional<COLORREF> colour) {
        CColourRect* well = WellOf(control);
        if (!well) return;
        // A mixed or hidden colour shows greyed.
        well->SetGreyed(!colour);
        if (colour) well->SetColour(*colour, false);
    };
}
