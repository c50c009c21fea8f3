#pragma once
// CImageMapSelectMt: selects the front-most hotspot under a press; a press held 250 ms or
// dragged moves it, a handle resizes it (a circle stays a circle inside the image) or moves a
// polygon's vertex, and Delete deletes it. A drag shows its change live and leaves one undo
// step at the release. A right click selects the hotspot under it (unless it is inside the
// selected one) and opens the "ImageMap" menu of the hotspot commands; over no hotspot no
// menu opens.
#include "src/tools/imagemaps/BaseImageMapMt.h"

#include <memory>

class CImageMap;

class CImageMapSelectMt : public CBaseImageMapMt {
public:
    explicit CImageMapSelectMt(int commandId);
    ~CImageMapSelectMt() override;

    // The box a rectangle handle drag makes: the edges the handle names move by the offset;
    // it keeps at least one pixel each way.
    static CRect ResizedBox(const CRect& box, int handle, CSize offset);
    // The box a circle handle drag makes inside an image of the size: the dragged edge moves,
    // the other axis follows about its centre, and what leaves the image is taken off both;
    // it keeps at least one pixel each way.
    static CRect ResizedCircle(const CRect& box, int handle, CSize offset, CSize image);

    bool GetCursor(Qt::CursorShape& cursor) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    std::optional<std::string> GetContextMenu() const override;

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    bool SelectAt(CPoint point) override;
    void OnPressWaitEnded(bool dragged, UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;
    void OnCancelTrack() override;

private:
    // Puts the selected hotspot back as the drag found it.
    void PutBack();
    // Applies the drag to the selected hotspot: live, or with undo at the release.
    void ApplyDrag(UINT flags, bool undo);

    int m_handle = -1;
    CPoint m_start;
    std::unique_ptr<CImageMap> m_saved;
};
