/*
 * Keeps one process-wide table of dialog templates, keyed by module and resource id together, so
 * two modules can use the same id.
 */
#include "platform/ui/dialog/DialogTemplate.h"

#include <QFont>
#include <QFontMetrics>

#include <map>
#include <utility>

namespace {

std::map<std::pair<const OCResourceModule*, UINT>, DlgTemplate>& DialogTemplates()
{
    static std::map<std::pair<const OCResourceModule*, UINT>, DlgTemplate> templates;
    return templates;
}

// Average width of the letters, as the window system measures a dialog font.
int DialogBaseWidth(const QFontMetrics& metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing 52 letters by 26 gives twice the average, which the last step halves with rounding:
    // 341 pixels give 13, then 7.
    return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}

} // namespace

void InstallDialogTemplate(UINT id, DlgTemplate dialog, const OCResourceModule* module)
{
    DialogTemplates()[{module, id}] = std::move(dialog);
}

const DlgTemplate* FindDialogTemplate(UINT id, const OCResourceModule* module)
{
    auto it = DialogTemplates().find({module, id});
    return it == DialogTemplates().end() ? nullptr : &it->second;
}

CRect MapDialogRect(const CRect& rect, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int baseX = DialogBaseWidth(metrics), baseY = metrics.height();
    // Edges are scaled, not widths, so controls that touch in dialog units still touch in pixels.
    auto x = [&](LONG v) { return LONG(v * baseX / 4); };
    auto y = [&](LONG v) { return LONG(v * baseY / 8); };
    return CRect(x(rect.left), y(rect.top), x(rect.right), y(rect.bottom));
}
