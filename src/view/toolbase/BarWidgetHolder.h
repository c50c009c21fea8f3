#pragma once
// Custom controls of the option bars: a widget held in a custom bar control whose command
// runs whenever the widget tells its holder WM_COMMAND (a changed gradient, fill or pattern).
#include <functional>

class CXTPControl;
class QWidget;
struct XTPCreateControlRequest;

// Stores in the request a custom control holding the widget that make builds as a child of
// the holder; false when make gives none.
bool CreateHeldBarControl(XTPCreateControlRequest* request, const std::function<QWidget*(QWidget* holder)>& make);
// The widget a custom control holds, or null.
QWidget* HeldBarWidget(CXTPControl* control);
