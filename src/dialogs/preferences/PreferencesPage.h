#pragma once
// CPreferencesPage: a page of the Preferences dialog. Its title and description come from
// the caption text under its template id: the text before the first line break is the title,
// the text after it the description (a caption without one gives both).
#include "platform/ui/dialog/PageDlg.h"

#include <string>
#include <utility>

class QLabel;
class QLineEdit;

class CPreferencesPage : public OUIPageDlg {
public:
    explicit CPreferencesPage(UINT templateId, QWidget* parent = nullptr);

    // Title and description of a caption.
    static std::pair<std::string, std::string> SplitCaption(const std::string& caption);
    // A string-table text of the pages' module.
    static QString PageText(UINT id);

protected:
    // The number in an edit when it lies in the range shown in a unit; otherwise answers false
    // and, when asked to tell, shows the validation message and puts the focus on the edit.
    static bool ReadNumber(QLineEdit* edit, double minimum, double maximum, int unit, double& value, bool tell = true);
    // The text of a control of this page's template.
    QString ItemText(UINT controlId) const;
    // A label with the text of a control of the template; its marked letter ("&Units")
    // focuses the buddy, the control it names.
    QLabel* Label(UINT controlId, QWidget* buddy);
};
