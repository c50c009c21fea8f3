#pragma once
// CMatteCmd: writes a border matte into the active layer's pixels. Background cells (label 2) of
// its trimap become fully transparent, unknown cells (label 0) take the solved foreground colour
// and alpha (entry i belongs to the i-th label-0 cell in raster order), other cells stay. The
// layer's bitmap must have alpha: blue-green-red or grey, 8 or 16 bits a channel. Undone
// through its pixel-difference record; never recorded into a macro.
#include "src/smartselect/MattingPixels.h"
#include "src/smartselect/Trimap.h"
#include "src/undo/core/Cmd.h"

#include <vector>

class CMatteCmd : public CCmd {
    DECLARE_SERIAL(CMatteCmd)
public:
    static constexpr int kSchema = 11;

    CMatteCmd() = default;
    CMatteCmd(const Trimap& trimap, const std::vector<MattingColour>& foreground, const std::vector<float>& alpha);

    // Whether the command can write into a bitmap of the layout and colour order.
    static bool Writes(const Kernel::PixelLayout& layout, int colourOrder);

    // A record whose entry count differs from the trimap's label-0 cells is refused.
    void Serialize(CArchive& ar) override;
    // "Extract".
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    int Do() override;

    const Trimap& GetTrimap() const { return m_trimap; }
    const std::vector<MattingColour>& GetForeground() const { return m_foreground; }
    const std::vector<float>& GetAlpha() const { return m_alpha; }

    // Writes the matte into a bitmap whose pixel (x, y) + offset is the trimap's cell (x, y).
    void ApplyMatte(Kernel::CBaseBitmap& bitmap, CPoint offset) const;

private:
    Trimap m_trimap;
    std::vector<MattingColour> m_foreground;
    std::vector<float> m_alpha;
};
