#pragma once
// The replace colour brush tool: under the brush, pixels of the current layer within a
// tolerance of the background colour are painted with the foreground colour. The layer's
// transparency is locked while a stroke runs, so replaced pixels keep their alpha; the lock is
// as before once the stroke ends, however it ends.
#include "src/tools/brush/BrushMt.h"
#include "src/tools/brush/ColourMatchSettings.h"

class CReplaceColourBrushMt : public CBrushMt {
public:
    explicit CReplaceColourBrushMt(int commandId);

    int GetTolerance() const { return m_match.tolerance; }
    void SetTolerance(int value) { m_match.tolerance = value; }

    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    bool GetCursor(Qt::CursorShape& cursor) override;

protected:
    bool CannotPaint(const CTavrinDoc& document) const override;
    void OnBeginTrack() override;
    void OnEndTrack() override;
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;

private:
    ColourMatchSettings m_match;
    // The layer whose transparency the running stroke locked, to be unlocked at its end.
    CLayer* m_lockedLayer = nullptr;
};
