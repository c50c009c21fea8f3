#pragma once
// Pages that other parts of the program add to the Preferences dialog (the application
// shell's UI Settings, Studio, Shortcuts and Customize pages), registered at start-up and
// made each time the dialog opens, listed by their place after the dialog's own pages.
#include <functional>
#include <map>

class CPreferencesPage;
class QWidget;

// Makes a page as a child of the dialog; null leaves it out.
using PreferencePageMaker = std::function<CPreferencesPage*(QWidget* dialog)>;

// The places of added pages; the dialog's own pages come first.
enum PreferencePagePlace { kUIPagePlace = 5, kStudioPagePlace = 6, kShortcutsPagePlace = 7, kToolbarsPagePlace = 8, kCustomizePagePlace = 9 };

// A place already taken keeps its first maker (and answers false).
bool AddPreferencePageMaker(int place, PreferencePageMaker maker);
const std::map<int, PreferencePageMaker>& PreferencePageMakers();
// Forgets every maker (the program at exit, tests).
void ClearPreferencePageMakers();
