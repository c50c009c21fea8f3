#pragma once
// VirUVRoundBrushTip: the tip of every ordinary brush. Its dab mask is an ellipse with a soft
// edge, drawn from the exact diameter, hardness, roundness and angle at 8 or 16 bits. The
// masks of the last few diameters are kept until another setting changes, since a stroke whose
// dabs follow the pen switches between its own size and each dab's size.
#include "src/drawingengine/viruv/VirUVBrushTip.h"

#include <deque>

class VirUVRoundBrushTip : public VirUVBrushTip {
    DECLARE_SERIAL(VirUVRoundBrushTip)
public:
    VirUVRoundBrushTip() = default;
    VirUVRoundBrushTip(double diameter, int hardness, int spacing);

    CSize GetSize() const override { return CSize(m_Diameter, m_Diameter); }
    Kernel::CPtr<CMemoryBitmap> GetDabBitmap(int bitsPerPixel) override;
    void SetDiameter(int diameter) override;
    void SetDiameter(double diameter) override;
    void SetHardness(int value) override;
    void SetAngle(int value) override;
    void SetRoundness(int value) override;
    void SetSolidDab(bool solid) override;
    void Copy(const VirUVBrushTip& other) override;
    void Serialize(CArchive& ar) override;

    double GetExactDiameter() const { return m_ExactDiameter; }

private:
    // Builds the mask at 8 or 16 bits; none for another depth or when it cannot be made.
    Kernel::CPtr<CMemoryBitmap> BuildDab(int bitsPerPixel) const;
    template <class Member, class Value>
    void SetAndDrop(Member& member, Value value)
    {
        if (member == value) return;
        member = value;
        m_CachedDabs.clear();
    }

    struct CachedDab {
        double diameter;
        Kernel::CPtr<CMemoryBitmap> mask;
    };
    static constexpr size_t kCachedDabs = 4;
    std::deque<CachedDab> m_CachedDabs; // the most recently used first
    double m_ExactDiameter = 0;
};
