#pragma once
// CTavrinDataSource: the program's data on the clipboard. A copy announces its formats and
// keeps the copied bitmap; the data of a format is made only when a consumer asks for it:
// the program's own format (an archive holding the bitmap), a picture flattened on white for
// every program (PNG and BMP) and, for a copy of 8-bit RGB layer pixels, the transparent DIB.
#include "platform/kernel/RefCount.h"

#include <QMimeData>

class CTavrinDoc;
class LockedBitmap;

class CTavrinDataSource : public QMimeData {
public:
    // Keeps the selected part of the edit target, or of the visible layers merged, with the
    // document's resolution; false, announcing nothing, when there is nothing to copy.
    bool SetBitmap(CTavrinDoc& document, bool merged);
    // The selected part of the edit target (or of all visible layers merged) in the document's
    // format; null when the copy is empty or the target has no pixels to copy.
    static Kernel::CPtr<LockedBitmap> MakeCopyBitmap(CTavrinDoc& document, bool merged);

    const LockedBitmap* GetBitmap() const { return m_bitmap.get(); }
    double GetResolution() const { return m_resolution; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QByteArray RenderSelection() const;
    QByteArray RenderPicture(const char* format) const;

    Kernel::CPtr<LockedBitmap> m_bitmap;
    double m_resolution = 96.0;
    bool m_transparentDib = false;
};
