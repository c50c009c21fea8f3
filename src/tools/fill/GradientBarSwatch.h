#pragma once
// The gradient fill bar's gradient preview (control 1654): a gradient swatch in a holder that
// runs the control's command whenever the swatch reports a changed gradient.
class CGradientRect;
class CXTPControl;
struct XTPCreateControlRequest;

// Makes the bar control for a request of the preview's id; false for any other id.
bool CreateGradientBarSwatch(XTPCreateControlRequest* request);
// The swatch shown by the bar control, or null.
CGradientRect* GradientBarSwatch(CXTPControl* control);
