#pragma once
// Path items for the tests: squares as quick-shape items and curves, in document units.
#include "src/document/vector/PathItem.h"

#include <memory>

namespace PathItems {

constexpr int kUnits = 32;

// A quick-shape rectangle covering the pixel rectangle.
inline std::unique_ptr<CQuickShapeItem> Square(const CRect& pixels, std::uint32_t combineMode = PathCombine::Add)
{
    auto item = std::make_unique<CQuickShapeItem>(O2DQuickShapesLibrary::Instance().CreateQuickShape(0),
                                                  CRect(pixels.left * kUnits, pixels.top * kUnits,
                                                        pixels.right * kUnits, pixels.bottom * kUnits));
    item->SetCombineMode(combineMode);
    return item;
}

// A closed curve item along the pixel rectangle's edges.
inline std::unique_ptr<CCurveItem> Outline(const CRect& pixels)
{
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(CPoint(pixels.left * kUnits, pixels.top * kUnits));
    curve->AddLine(CPoint(pixels.right * kUnits, pixels.top * kUnits));
    curve->AddLine(CPoint(pixels.right * kUnits, pixels.bottom * kUnits));
    curve->AddLine(CPoint(pixels.left * kUnits, pixels.bottom * kUnits));
    curve->AddClose();
    return std::make_unique<CCurveItem>(std::move(curve));
}

} // namespace PathItems
