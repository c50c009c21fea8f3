#pragma once
// The drawing settings the shape and outline tools share, and their registry form in a tool's
// section: "DrawMode", "BlendMode", "Opacity" and "Anti-Aliased". A stored value out of its
// range (a mode other than 0 to 2, a blend mode that is none, an opacity outside 0 to 100)
// reads as the default.
#include <string_view>

class OCRegistry;

struct ShapeSettings {
    // Mode: 0 shape layer, 1 path, 2 pixels of the current layer.
    int mode = 0;
    int blendMode = 0;
    int opacity = 100;
    int antialiased = 1;
    // 0 add, 1 subtract, 2 intersect, 3 exclude, 4 new.
    int combineMode = 4;

    // The registry values; absent ones and those out of range give the defaults. The combine
    // mode is not stored.
    void Load(const OCRegistry* registry, std::string_view section);
    void Save(OCRegistry* registry, std::string_view section) const;
};
