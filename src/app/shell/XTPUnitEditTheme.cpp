/*
 * Changes the base unit edit in two places: the disabled colours, set again at each action sync,
 * and the limits, scaled once at initialisation.
 */
#include "src/app/shell/XTPUnitEditTheme.h"

#include "platform/ui/bars/XTPPaintManager.h"

#include <QPalette>
#include <QWidget>

IMPLEMENT_DYNCREATE(CXTPUnitEditTheme, CXTPUnitEdit)
IMPLEMENT_DYNCREATE(CXTPDivisorUnitEdit, CXTPUnitEditTheme)

namespace {

QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

} // namespace

void CXTPUnitEditTheme::OnSyncAction(QAction* action)
{
    CXTPUnitEdit::OnSyncAction(action);
    QWidget* edit = ExistingWidget();
    // Until the widget exists there is no palette to change; a later sync does it.
    if (!edit) return;
    COLORREF barColour = 0;
    QPalette palette = edit->palette();
    if (OUIXTPMetrics::LoadXTPLibrary() && OUIXTPMetrics::GetXTPColour(1000, barColour))
        palette.setColor(QPalette::Disabled, QPalette::Base, ToQColor(barColour));
    else
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Disabled, QPalette::WindowText));
    edit->setPalette(palette);
}

void CXTPDivisorUnitEdit::Init(const CRect& rect, std::span<const UINT> params)
{
    CXTPUnitEdit::Init(rect, params);
    // With fewer than six words there is no divisor, and the base class's setup stands.
    if (params.size() < 6) return;
    double divisor = params[5] ? double(params[5]) : 1.0;
    // The cast to int restores the sign: with divisor 100, the word 0xFFFFFF9C is -100 and gives
    // -1.0.
    double lower = double(int(params[2])) / divisor;
    double upper = double(int(params[3])) / divisor;
    Initialise(lower, upper, lower, int(params[4]));
}
