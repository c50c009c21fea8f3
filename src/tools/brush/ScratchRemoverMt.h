#pragma once
// The scratch remover: a clone tool whose stroke is not copied in but heals the layer under
// it. The stroke layer's paint (cloned pixels, or a pattern with "Use pattern" on) lends its
// detail, and its coverage weighs the heal, while the colour follows the layer around the
// stroke (or the visible layers with Sample Merged).
#include "platform/kernel/RefCount.h"
#include "src/tools/brush/CloneTools.h"

namespace Kernel {
class CBaseBitmap;
}

class CScratchRemoverMt : public CCloneMt {
public:
    explicit CScratchRemoverMt(int commandId);
    ~CScratchRemoverMt() override;

    bool GetUsePattern() const { return m_usePattern; }
    // Paints with a pattern brush (no pickup point needed) or with the clone brush again; the
    // tip is kept. Without a pattern yet the first of the pattern gallery is taken.
    void SetUsePattern(bool on);
    Kernel::CBaseBitmap* GetPattern() const { return m_pattern.get(); }
    void SetPattern(Kernel::CBaseBitmap* pattern);
    void SetAligned(bool aligned) override;
    void FillContextToolbar() override;
    bool CreateContextControl(XTPCreateControlRequest* request) override;

protected:
    bool CannotPaint(const CTavrinDoc& document) const override;
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void MergeStrokeLayer(CTavrinDoc& document, CLayer& layer, CLayer& strokeLayer, const CRect& dirty) override;
    // The tool keeps no values beyond the brush tools' own.
    void SaveToolValues(std::string_view) override {}
    void LoadToolValues(std::string_view) override {}

private:
    bool m_usePattern = false;
    Kernel::CPtr<Kernel::CBaseBitmap> m_pattern;
    // The brush out of the slot while the other paints: the clone brush while the pattern is used.
    std::unique_ptr<VirUVBrush> m_spareBrush;
};
