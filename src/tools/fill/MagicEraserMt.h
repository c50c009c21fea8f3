#pragma once
// CMagicEraserMt: the flood eraser. A click makes the area of similar colour around the pixel
// under the release point transparent, as one flood erase command; only on the pixels of a
// visible raster layer of an 8-bit RGB document whose pixels and transparency are not locked.
#include "src/view/toolbase/BaseMt.h"

class CTavrinDoc;

class CMagicEraserMt : public CBaseMt {
public:
    explicit CMagicEraserMt(int commandId) : CBaseMt(commandId) {}

    int GetTolerance() const { return m_tolerance; }
    void SetTolerance(int tolerance) { m_tolerance = tolerance; }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int percent) { m_opacity = percent; }
    bool GetContiguous() const { return m_contiguous; }
    void SetContiguous(bool on) { m_contiguous = on; }

    // Whether the document's edit target can be erased by flood.
    static bool CanErase(const CTavrinDoc* document);

    void DrawFeedback(CDC*) override {}
    bool GetCursor(Qt::CursorShape& cursor) override;
    bool CanMakePreset() const override { return false; }

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void EndTrack(UINT flags) override;

private:
    int m_tolerance = 20;
    int m_opacity = 100;
    bool m_sampleMerged = false;
    bool m_antialiased = true;
    bool m_contiguous = false;
};
