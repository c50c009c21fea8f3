#pragma once
// The templates of the Preferences dialog and of its pages: captions ("title\ndescription")
// and control texts, installed under the preference pages' module on first use. The pages
// lay their controls out themselves and take only the texts.
#include "platform/ui/dialog/DialogTemplate.h"

#include <QString>

const OCResourceModule* PreferenceTemplatesModule();
// The template under an id (the dialog 1226 or a page); null for an unknown id.
const DlgTemplate* FindPreferenceTemplate(UINT id);
// The text of a control of a page's template; empty when there is none.
QString PreferenceItemText(UINT templateId, UINT controlId);
