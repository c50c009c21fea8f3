#pragma once
// Where the eight-way direction picker draws its pictures and which direction a point picks.
// Directions run clockwise from the top: 0 up, 1 up-right, 2 right ... 7 up-left.
#include "platform/win/Geometry.h"

// The direction that a client point picks in a client area of that size: each direction
// covers 45 degrees round its picture.
int DirectionFromPoint(CPoint point, CSize client);
// The top-left corner of direction i's 16 by 16 picture, on an ellipse inside the client area.
CPoint DirectionPictureOrigin(int direction, CSize client);

// A hue brought into 0 .. 360: 0 to 360 stay, above 360 wraps to 1 .. 360, below 0 to 0 .. 359.
int WrapBarHue(int hue);
