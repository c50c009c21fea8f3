/*
 * Turns a preset or custom angle and a direction into one anti-clockwise angle; a preset of 90
 * turned clockwise gives 270.
 */
#include "src/dialogs/imageoptions/RotateModel.h"

void RotateModel::Open(double angle)
{
    customAngle = angle;
    preset = angle == 90 ? Turn90 : angle == 180 ? Turn180 : angle == 270 ? Turn270 : Custom;
    direction = AntiClockwise;
}

double RotateModel::Result() const
{
    const double presets[] = {90, 180, 270};
    const double angle = preset == Custom ? customAngle : presets[preset];
    return direction == Clockwise ? 360 - angle : angle;
}
