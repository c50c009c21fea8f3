#pragma once
// The clone tool copies pixels from a pickup point set with Shift-click, possibly in another
// open document; the pattern brush paints a tiled pattern. Both paint into a stroke layer.
#include "src/tools/brush/BrushMt.h"

#include <QPointer>

class CCloneBrush;
class CPatternBrush;
namespace Kernel {
class CBaseBitmap;
}
class CTavrinView;

class CCloneMt : public CBrushMt {
public:
    explicit CCloneMt(int commandId);

    bool GetAligned() const;
    virtual void SetAligned(bool aligned);
    // A pickup point is set and its view and document are still open, and the document still
    // holds the layer that was active when the point was set.
    bool IsSourceValid() const;
    CTavrinDoc* GetSourceDocument() const { return IsSourceValid() ? m_sourceDocument : nullptr; }
    CPoint GetSourcePoint() const { return m_sourcePoint; }
    // Where the brush takes its pixels from now, in the source document.
    CPoint GetSourcePosition() const;

    void PrepareBrush(VirUVBrush& brush) override;
    void FillContextToolbar() override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void DrawFeedback(CDC* dc) override;
    void DrawFeedbackInOtherView(CDC* dc, IToolView& view) override;

protected:
    // A clone tool of its own section, undo name and brush file.
    CCloneMt(int commandId, const BrushToolTexts& texts);

    void BeginTracking(UINT flags, CPoint point) override;
    void Track(UINT flags) override;
    void OnEndTrack() override;
    void OnHover(UINT flags, CPoint point) override;
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;

private:
    CCloneBrush& CloneBrush() const { return *m_cloneBrush; }
    void ClearSource();
    // The cross at the brush's source position in the source view, while a stroke runs.
    void DrawSourceCross(CDC* dc) const;
    // The source view, when it is not the tools' view, repaints to move its cross.
    void RefreshSourceView() const;

    // The tool's clone brush, also while another brush paints in its place.
    CCloneBrush* m_cloneBrush = nullptr;
    // The source view is held weakly; the document is looked up among the open views'.
    QPointer<CTavrinView> m_sourceView;
    CTavrinDoc* m_sourceDocument = nullptr;
    GUID m_sourceLayerId{};
    CPoint m_sourcePoint;
    bool m_sourceSet = false;
};

class CPatternBrushMt : public CBrushMt {
public:
    explicit CPatternBrushMt(int commandId);

    bool GetAligned() const;
    void SetAligned(bool aligned);
    // The pattern the brush paints (counted); the pattern gallery's first at construction.
    Kernel::CBaseBitmap* GetPattern() const;
    void SetPattern(Kernel::CBaseBitmap* pattern);
    std::unique_ptr<CToolPreset> MakePreset() const override;
    bool TakePreset(const CToolPreset& preset) override;
    void FillContextToolbar() override;
    bool CreateContextControl(XTPCreateControlRequest* request) override;
    void InitContextControl(XTPCreateControlRequest* request) override;

protected:
    void SaveToolValues(std::string_view section) override;
    void LoadToolValues(std::string_view section) override;

private:
    CPatternBrush& PatternBrush() const;
};
