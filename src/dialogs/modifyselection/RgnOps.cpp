/*
 * Passes each operation's amount to the matching CRegion method, which changes the region in
 * place. A composite sends the same region through its list in the order of adding, so each
 * operation works on the result of the one before. Two factories build the operations, one from a
 * kind number and one from three amounts.
 */
#include "src/dialogs/modifyselection/RgnOps.h"

#include "src/util/region/Region.h"

namespace {
// CRegion::Inflate's shape and sides: round, all around.
constexpr int kInflateShape = 0;
constexpr int kInflateSides = 24;
} // namespace

void FeatherOp::Apply(CRegion* region) const
{
    if (region) region->Feather(m_amount);
}

void InflateOp::Apply(CRegion* region) const
{
    if (region) region->Inflate(m_amount, kInflateShape, kInflateSides);
}

void SmoothOp::Apply(CRegion* region) const
{
    if (region) region->Smooth(m_amount);
}

void ThresholdOp::Apply(CRegion* region) const
{
    if (region) region->Threshold(m_amount);
}

void BorderOp::Apply(CRegion* region) const
{
    if (region) region->Border(m_amount);
}

void CompositeRgnOp::Apply(CRegion* region) const
{
    if (!region) return;
    for (const auto& operation : m_operations) operation->Apply(region);
}

std::unique_ptr<RgnOp> MakeNumPixelsOp(int kind, int amount)
{
    switch (kind) {
    case 0: return std::make_unique<FeatherOp>(amount);
    // Contracting is inflating with the sign turned: an amount of 5 becomes InflateOp(-5).
    case 1: return std::make_unique<InflateOp>(-amount);
    case 2: return std::make_unique<InflateOp>(amount);
    case 3: return std::make_unique<SmoothOp>(amount);
    case 4: return std::make_unique<ThresholdOp>(amount);
    case 5: return std::make_unique<BorderOp>(amount);
    default: return nullptr;
    }
}

std::unique_ptr<CompositeRgnOp> MakeModifySelectionOp(int feather, int smooth, int expand)
{
    auto composite = std::make_unique<CompositeRgnOp>();
    // For feather 2, smooth 3 and expand -4 the list becomes smooth 3, inflate -4, feather 2.
    // Three zeros leave it empty.
    if (smooth > 0) composite->Add(std::make_unique<SmoothOp>(smooth));
    if (expand != 0) composite->Add(std::make_unique<InflateOp>(expand));
    if (feather > 0) composite->Add(std::make_unique<FeatherOp>(feather));
    return composite;
}
