#pragma once
// The rules of the Rotate dialog without its window: the preset the angle shows as, the
// direction, which targets are offered, and the anti-clockwise angle OK gives.
struct RotateModel {
    enum Preset { Turn90, Turn180, Turn270, Custom };
    enum Direction { Clockwise = 0, AntiClockwise = 1 };

    // The preset follows the angle; the direction starts anti-clockwise.
    void Open(double angle);
    // OK: the preset's angle (or the custom one), turned into an anti-clockwise angle.
    double Result() const;

    Preset preset = Custom;
    double customAngle = 0;
    Direction direction = AntiClockwise;
};
