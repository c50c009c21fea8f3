#pragma once
// CDropperMt: the colour pickup tool. A left click sets the foreground colour, a right click
// the background colour, to the colour of the picture under the pointer (the visible layers
// composited, averaged over a square of 1, 3 or 5 pixels). While a button is held the colour
// follows the pointer without an undo entry; the release commits it as a command. A small
// preview window follows the pointer while the tool itself is selected. It is also the Alt
// tool of the painting, fill, shape and line tools.
#include "src/tools/view/ToolSettings.h"
#include "src/view/toolbase/BaseMt.h"

#include <QPointer>

#include <memory>

class DropperToolWnd;

class CDropperMt : public CBaseMt, public CToolSettings {
public:
    static constexpr int kModeForeground = 15;
    static constexpr int kModeBackground = 16;

    explicit CDropperMt(int commandId);
    ~CDropperMt() override;

    int GetSampleSize() const { return m_sampleSize; }
    // 1, 3 or 5.
    // 1, 3 or 5 pixels square; any other size (from settings or a preset) samples one pixel.
    void SetSampleSize(int size);
    // The window that follows the pointer; null until the pointer first moves over a picture.
    DropperToolWnd* GetPreviewWindow() const { return m_preview.data(); }

    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    bool GetCursor(Qt::CursorShape& cursor) override;
    bool GetStatusText(std::string& text) override;
    // No menu: the right button picks the background colour.
    std::optional<std::string> GetContextMenu() const override { return std::string(); }
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    std::unique_ptr<CToolPreset> CreatePreset() const override;
    void ApplyPreset(const CToolPreset& preset) override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    void FillContextToolbar() override;

private:
    // The sampled colour at a view point of the active view; none outside the picture or
    // without a document.
    std::optional<DWORD> SampleAt(CPoint viewPoint) const;
    void PickNow(CPoint viewPoint);
    void Commit(CPoint viewPoint, bool background);
    void UpdatePreview(CPoint viewPoint);

    int m_sampleSize = 1;
    // Owned by the tool unless the top-level window it was made over, its parent, went first.
    QPointer<DropperToolWnd> m_preview;
};
