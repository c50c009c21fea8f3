#pragma once
// Region operations of the modify-selection preview: small objects with one operation that
// changes a region in place, each holding one amount, and a composite that applies a list
// of them in order.
#include <memory>
#include <vector>

class CRegion;

class RgnOp {
public:
    explicit RgnOp(int amount = 0) : m_amount(amount) {}
    virtual ~RgnOp() = default;
    // Does nothing without a region.
    virtual void Apply(CRegion* region) const = 0;
    int GetAmount() const { return m_amount; }

protected:
    int m_amount;
};

class FeatherOp : public RgnOp {
public:
    using RgnOp::RgnOp;
    void Apply(CRegion* region) const override;
};

// Grows for a positive amount, shrinks for a negative one.
class InflateOp : public RgnOp {
public:
    using RgnOp::RgnOp;
    void Apply(CRegion* region) const override;
};

class SmoothOp : public RgnOp {
public:
    using RgnOp::RgnOp;
    void Apply(CRegion* region) const override;
};

class ThresholdOp : public RgnOp {
public:
    using RgnOp::RgnOp;
    void Apply(CRegion* region) const override;
};

class BorderOp : public RgnOp {
public:
    using RgnOp::RgnOp;
    void Apply(CRegion* region) const override;
};

class CompositeRgnOp : public RgnOp {
public:
    void Add(std::unique_ptr<RgnOp> operation) { m_operations.push_back(std::move(operation)); }
    bool IsEmpty() const { return m_operations.empty(); }
    const std::vector<std::unique_ptr<RgnOp>>& GetOperations() const { return m_operations; }
    void Apply(CRegion* region) const override;

private:
    std::vector<std::unique_ptr<RgnOp>> m_operations;
};

// The operation of a "Number of pixels" preview by kind: 0 feather, 1 contract, 2 expand,
// 3 smooth, 4 threshold, 5 border; null for any other kind.
std::unique_ptr<RgnOp> MakeNumPixelsOp(int kind, int amount);
// Smooth, then contract or expand, then feather, each only when it does something.
std::unique_ptr<CompositeRgnOp> MakeModifySelectionOp(int feather, int smooth, int expand);
