#pragma once
// CExifDlg: the File menu's "EXIF Info" dialog (template 1031): the EXIF and IPTC records of
// the active document's file in two tabs of name and value lists, sorted by name. It changes
// nothing. The dialog can be resized, no smaller than 400 x 250, and keeps its placement in
// the binary value "ExifInfo" of "Preferences".
#include "platform/ui/dialog/Dialog.h"
#include "src/dialogs/exif/ImageMetadata.h"

#include <array>
#include <filesystem>

class QTabWidget;
class QTreeWidget;

class CExifDlg : public CDialog {
public:
    static constexpr UINT IDD = 1031;
    static constexpr UINT kTabs = 1531;
    static constexpr int kMinTrackWidth = 400;
    static constexpr int kMinTrackHeight = 250;

    CExifDlg(std::filesystem::path path, QWidget* parent);

    QTabWidget* GetTabs() const { return m_tabs; }
    // The EXIF list (0) and the IPTC list (1).
    QTreeWidget* GetList(int tab) const { return m_lists[size_t(tab)]; }

protected:
    BOOL OnInitDialog() override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::filesystem::path m_path;
    QTabWidget* m_tabs = nullptr;
    std::array<QTreeWidget*, 2> m_lists{};
};
