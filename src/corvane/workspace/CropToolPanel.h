#pragma once
// CropToolPanel: the panel the session dialog shows in place of the filter stack while the
// crop tool runs: the crop dialog under the tool's title, with Accept, which leaves the tool
// keeping the crop, and Cancel, which leaves it putting the crop back as it was.
#include <QWidget>

#include <functional>

class QPushButton;

namespace OndixCorvane {

class Corvane;
class CropDialog;

class CropToolPanel : public QWidget {
public:
    static constexpr int IDC_ACCEPT = 1064;
    static constexpr int IDC_CANCEL = 1358;
    // The panel's object name.
    static constexpr const char* kName = "CropToolPanel";

    // leave: ends the tool, keeping (true) or discarding its changes.
    CropToolPanel(Corvane& session, std::function<void(bool keep)> leave, QWidget* parent);

    CropDialog& GetDialog() const { return *m_dialog; }
    QPushButton* GetAccept() const { return m_accept; }
    QPushButton* GetCancel() const { return m_cancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CropDialog* m_dialog;
    QPushButton* m_accept;
    QPushButton* m_cancel;
};

} // namespace OndixCorvane
