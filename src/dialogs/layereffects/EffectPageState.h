#pragma once
// What a page of the three-dimensional effect keeps beside the effect: the point light it
// shows, the state of its link box, the contour curves it edits, and for the pages of a texture (the map page, its
// function page and its advanced page share one) which texture they edit and one set of
// parameters per function kind, so each function keeps its values while another is chosen.
#include "src/effects/PhongBevelLayerEffect.h"

#include <array>

struct CEffectPageState {
    static constexpr int kFunctionKinds = 6;

    int light = 0;
    bool link = false;
    // The curves of a contour in colours the page edits: 0 all three, 1 red, 2 green, 3 blue.
    int contourChannel = 0;
    C3DTexture CPhongBevelLayerEffect::*texture = nullptr;
    std::array<CTextureFunctionParams, kFunctionKinds> functions{};

    // The texture's current function kind, kept in 0..5.
    int FunctionKind(const CPhongBevelLayerEffect& effect) const;
    bool EditsContourCurve(int curve) const { return contourChannel == 0 || contourChannel == curve + 1; }
    // The kept parameters of the texture's current function kind.
    CTextureFunctionParams& Kept(const CPhongBevelLayerEffect& effect) { return functions[size_t(FunctionKind(effect))]; }
};
