#pragma once
// VirUVBitmapBrushTip: a brush tip whose dab is a grey picture (the source), scaled so that
// its longer side is the diameter, squeezed by the roundness and turned by the angle. Define
// Brush makes one from the selection; brush files and presets keep it with its source. Its
// hardness is always 100. The dab is cached and rebuilt after a change that shapes it.
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/util/bitmap/LockedBitmap.h"

class VirUVBitmapBrushTip : public VirUVBrushTip {
    DECLARE_SERIAL(VirUVBitmapBrushTip)
public:
    static constexpr int kSchema = 11;

    // No source, no dab, diameter 0, hardness 100.
    VirUVBitmapBrushTip() { m_Hardness = 100; }
    // The source at its own size: diameter its width, dab a copy of it.
    VirUVBitmapBrushTip(LockedBitmap* source, int spacing);

    LockedBitmap* GetSource() const { return m_Source.get(); }
    // The source's width.
    int GetSampleDiameter() const override { return m_Source ? m_Source->Width() : 0; }
    CSize GetSize() const override { return m_DabSize; }
    // The dab at 8 bits whatever depth is asked for: the source through scale, squeeze and
    // turn; 1 by 1 when nothing of it is left; only 0 and 255 with the solid flag.
    Kernel::CPtr<CMemoryBitmap> GetDabBitmap(int bitsPerPixel) override;
    void SetDiameter(int diameter) override;
    void SetDiameter(double diameter) override { SetDiameter(RoundToInt(diameter)); }
    void SetAngle(int value) override;
    void SetRoundness(int value) override;
    void SetSolidDab(bool solid) override;
    void Copy(const VirUVBrushTip& other) override;

    // Schema 11; schema 10 also kept an old dab size before the source.
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    // Fails without a usable source.
    bool SetProperties(IClassProperty& list) override;

private:
    Kernel::CPtr<CMemoryBitmap> BuildDab() const;
    // Builds the dab now and takes its size.
    void Rebuild();
    void TakeSource(LockedBitmap* source);

    Kernel::CPtr<LockedBitmap> m_Source;
    Kernel::CPtr<CMemoryBitmap> m_Dab;
    CSize m_DabSize{0, 0};
};
