#pragma once
// VirUVPictureBrushTip: a picture cut into a grid of equal cells; the picture brush paints one
// cell per dab, its longer side scaled to the display size. It draws no mask of its own.
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <string>

class VirUVPictureBrushTip : public VirUVBrushTip {
    DECLARE_SERIAL(VirUVPictureBrushTip)
public:
    // Selection modes: how the picture brush picks each dab's cell.
    enum { InTurn = 0, AtRandom = 1, ByDirection = 2 };

    VirUVPictureBrushTip() { m_Hardness = 100; }

    int GetDiameter() const override { return m_DisplaySize; }
    // The painted cell: the longer side is the display size, each side at least 1.
    CSize GetSize() const override;
    double GetSpacing() const override { return m_Spacing * GetSize().cx / 100.0; }
    void SetDiameter(int diameter) override { m_DisplaySize = diameter; }
    void SetDiameter(double diameter) override { SetDiameter(RoundToInt(diameter)); }
    void Copy(const VirUVBrushTip& other) override;
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    virtual LockedBitmap* GetPicture() const { return m_Picture.get(); }

    // Takes the picture cut into rows by columns; sets spacing 1, hardness 100 and the
    // display size to the cell width.
    bool SetPicture(LockedBitmap* picture, int rows, int columns);
    CSize GetCellSize() const;
    CRect GetCellRect(int index) const;
    int GetCellCount() const { return m_Rows * m_Columns; }

    std::string m_Name;
    int m_Rows = 0;
    int m_Columns = 0;
    int m_SelectionMode = InTurn;
    int m_CurrentCell = 0;
    int m_DisplaySize = 0;
    CSize m_CellSize;

protected:
    // Rows and columns at least 1 and at most the picture's size, cells at least 1 pixel; a
    // picture without pixels is dropped.
    void ClampStoredValues() override;

private:
    Kernel::CPtr<LockedBitmap> m_Picture;
};
