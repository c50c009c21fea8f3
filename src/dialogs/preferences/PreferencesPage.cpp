/*
 * Shared base code for the preference pages: it splits captions, fetches texts and validates typed
 * numbers. The constructor finds the page's template by id and passes both halves of its caption
 * to the base dialog. Derived pages then draw their texts from the template or the string table
 * and build their controls on top.
 */
#include "src/dialogs/preferences/PreferencesPage.h"

#include "platform/common/OCMessage.h"
#include "src/dialogs/controls/ControlsStrings.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/preferences/PreferencePageStrings.h"
#include "src/dialogs/preferences/PreferenceTemplates.h"

#include <QLabel>
#include <QLineEdit>

namespace {

std::pair<std::string, std::string> PageCaption(UINT templateId)
{
    // An id without a template yields an empty caption, and so an empty title and description.
    const DlgTemplate* page = FindPreferenceTemplate(templateId);
    return CPreferencesPage::SplitCaption(page ? page->caption : std::string());
}

} // namespace

CPreferencesPage::CPreferencesPage(UINT templateId, QWidget* parent)
    : OUIPageDlg(templateId, PageCaption(templateId).first, PageCaption(templateId).second, parent)
{
}

std::pair<std::string, std::string> CPreferencesPage::SplitCaption(const std::string& caption)
{
    const size_t lineBreak = caption.find('\n');
    if (lineBreak == std::string::npos) return {caption, caption};
    // "Units\nRulers" gives "Units" and "Rulers"; a break at the very end gives an empty
    // description.
    return {caption.substr(0, lineBreak), caption.substr(lineBreak + 1)};
}

bool CPreferencesPage::ReadNumber(QLineEdit* edit, double minimum, double maximum, int unit, double& value, bool tell)
{
    bool ok = false;
    const double number = edit->text().trimmed().toDouble(&ok);
    // Both bounds are allowed, and value is written only on success, so a caller's old number
    // survives a rejected entry.
    if (ok && number >= minimum && number <= maximum) {
        value = number;
        return true;
    }
    if (!tell) return false;
    // ok tells the two failures apart: text that parsed but lies out of range, and text that is no
    // number.
    OCShowMessage(OCMessageKind::Warning, ok ? UnitRangeMessage(unit, minimum, maximum)
                                             : OCResString(AFX_IDP_PARSE_REAL, ControlsStrings::Module()).str());
    edit->setFocus();
    edit->selectAll();
    return false;
}

QString CPreferencesPage::PageText(UINT id)
{
    return QString::fromStdString(OCResString(id, PreferencePageStrings::Module()).str());
}

QString CPreferencesPage::ItemText(UINT controlId) const { return PreferenceItemText(GetID(), controlId); }

QLabel* CPreferencesPage::Label(UINT controlId, QWidget* buddy)
{
    auto* label = new QLabel(ItemText(controlId), this);
    label->setBuddy(buddy);
    return label;
}
