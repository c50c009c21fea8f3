#pragma once
// The integer constants scripts see as globals: selection combine methods, layer add types,
// channels, maximum sides, colour modes, origins, flips and rotations, transform targets and
// measurement units.
namespace ScriptConstants {

enum : int {
    Combine_Clear = 0, Combine_Additive = 1, Combine_Subtractive = 2, Combine_Intersect = 3, Combine_Union = 4,
    Combine_Exclude = 5,
    AddType_Replace = 0, AddType_Add = 1, AddType_Remove = 2, AddType_Contiguous = 3,
    Channel_Red = 0, Channel_Green = 1, Channel_Blue = 2, Channel_Composite = -1, Channel_Mask = -2,
    Channel_HeightMap = -3, Channel_FilterMask = -4, Channel_Alpha = -5,
    MaxSides_4 = 0, MaxSides_8 = 1, MaxSides_16 = 2, MaxSides_24 = 3,
    Mode_RGB = 0, Mode_CMYK = 1, Mode_HSL = 2, Mode_Greyscale = 3, Mode_HSB = 4, // scripts see RGB, CMYK, ... HSB
    Origin_TopLeft = 0, Origin_TopMiddle = 1, Origin_TopRight = 2, Origin_MiddleLeft = 3, Origin_Middle = 4,
    Origin_MiddleRight = 5, Origin_BottomLeft = 6, Origin_BottomMiddle = 7, Origin_BottomRight = 8,
    Flip_Horizontal = 0, Flip_Vertical = 1, Rotate_90 = 2, Rotate_180 = 3, Rotate_270 = 4,
    Transform_Document = 0, Transform_LinkedCurrent = 1, Transform_LayerSelection = 2, Transform_PathItem = 3,
    Transform_Selection = 4,
    Unit_Cm = 0, Unit_Inch = 1, Unit_Mm = 2, Unit_Point = 3, Unit_Pica = 4, Unit_Didot = 5, Unit_Cicero = 6,
    Unit_Pixel = 7, Unit_Deg100 = 8, Unit_Radian = 9, Unit_PercentI = 10, Unit_PercentF = 11, Unit_Integer = 12,
    Unit_Float = 13, Unit_Inch10 = 14, Unit_Feet = 15, Unit_Yard = 16, Unit_Meter = 17, Unit_Kilometer = 18,
    Unit_Mile = 19, Unit_App = 20, Unit_Gradian = 21, Unit_Relative = 22,
};

} // namespace ScriptConstants
