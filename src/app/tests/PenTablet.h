#pragma once
// A pen tablet the X server reads: a pen with a tip and an eraser end, near the tablet or
// away, reporting where it is over the screen and how hard it presses.
class PenTablet {
public:
    enum class Tool { None, Pen, Eraser };

    virtual ~PenTablet() = default;
    // One report: the tool near the tablet over the point of the screen given as fractions of
    // its width and height, pressing with the fraction of full pressure (0: not touching).
    // Another tool first leaves; None takes the tool away.
    virtual void Report(Tool tool, double x, double y, double pressure) = 0;
};
