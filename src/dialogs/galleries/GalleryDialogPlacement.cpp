/*
 * Stores a dialog's position in the user registry and reads it back, and fills a category list
 * from a gallery window. SaveDialogPlacement writes eleven 32-bit values through PutLong;
 * RestoreDialogPlacement reads the last four through GetLong, so both must agree on the byte
 * offsets.
 */
#include "src/dialogs/galleries/GalleryDialogPlacement.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/GalleryWnd.h"

#include <QSignalBlocker>
#include <QWidget>

#include <vector>

namespace {

constexpr const char* kWindowPosition = "WindowPosition";
constexpr size_t kPlacementBytes = 44;

// Appends the lowest byte first whatever the machine's own order: 44 becomes 2C 00 00 00.
void PutLong(std::vector<BYTE>& out, LONG value)
{
    for (int i = 0; i < 4; ++i) out.push_back(BYTE((DWORD(value) >> (8 * i)) & 0xFF));
}

// Reverses PutLong by starting at the highest byte. The caller must make sure that four bytes
// exist from at onwards.
LONG GetLong(const std::vector<BYTE>& in, size_t at)
{
    DWORD value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | in[at + size_t(i)];
    return LONG(value);
}

} // namespace

void SaveDialogPlacement(const QWidget& dialog, const char* section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    std::vector<BYTE> placement;
    const QRect frame = dialog.geometry();
    // QRect::right() is left + width - 1, so 1 is added to store an exclusive edge. A dialog at
    // 100 with width 300 has right() 399 and stores 400, which gives 300 again on restoring.
    for (LONG value : std::initializer_list<LONG>{LONG(kPlacementBytes), 0, 1, 0, 0, 0, 0, LONG(frame.left()),
                                                  LONG(frame.top()), LONG(frame.right() + 1), LONG(frame.bottom() + 1)})
        PutLong(placement, value);
    registry->Set(section, kWindowPosition, placement);
}

void RestoreDialogPlacement(QWidget& dialog, const char* section, QSize minimum)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    std::vector<BYTE> placement;
    if (!registry || !registry->Get(section, kWindowPosition, placement) || placement.size() != kPlacementBytes) return;
    // Seven values of four bytes come first, so the rectangle starts at byte 28.
    const LONG left = GetLong(placement, 28), top = GetLong(placement, 32);
    const LONG right = GetLong(placement, 36), bottom = GetLong(placement, 40);
    if (right - left < minimum.width() || bottom - top < minimum.height()) return;
    dialog.setGeometry(left, top, right - left, bottom - top);
}

void FillGalleryCategories(CComboBox* list, const CGalleryWnd& gallery)
{
    if (!list) return;
    // Keeps the refill and the new selection from being signalled as if the user had picked a
    // category.
    const QSignalBlocker quiet(list);
    list->ResetContent();
    const CGalleryManager& manager = gallery.GetManager();
    for (int g = 0; g < manager.GetGroupCount(); ++g) list->AddString(manager.GetGroup(g)->GetName());
    // Groups are added without skipping, so a row is also the group's index.
    list->SetCurSel(gallery.GetShownGroup());
}
