#pragma once
// The vector fill bar's fill well (control 4238): a 100 by 20 well that runs the control's
// command whenever the user changed the fill it shows.
class CXTPControl;
class IFillWell;
struct XTPCreateControlRequest;

// Makes the bar control for a request of the well's id; false for any other id, or when the
// program has no well maker.
bool CreateVectorFillWell(XTPCreateControlRequest* request);
// The well shown by the bar control, or null.
IFillWell* VectorFillWellOf(CXTPControl* control);
