#pragma once
// The print studio's "Prepress" page: the printer's marks ticked in a list (file information,
// crop marks, registration targets, greyscale bar, colour bar) go to the print settings, crop
// marks to the layout's pictures; and the print resolution kept in the preferences.
#include "src/dialogs/printstudio/PrintOptionsList.h"

#include <QListWidget>
#include <QWidget>

#include <functional>

class CKPrintInfo;
class QSpinBox;

// A list whose entries carry a tick that only a click in the tick column of the selected entry flips.
class CPrepressLb : public QListWidget {
public:
    static constexpr int kTickColumn = 24; // pixels from the entry's left edge

    explicit CPrepressLb(QWidget* parent = nullptr);
    void AddItem(const QString& text, const QIcon& icon, bool ticked);
    bool IsTicked(int index) const;

    std::function<void()> onTicksChanged;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The marks list's entries in order: file information, crop marks, registration targets,
// greyscale bar, colour bar; each with a 32-pixel picture drawn by the mark's own routine.
QString PrepressMarkName(int entry);
QIcon PrepressMarkIcon(int entry);

class CSingleImagePrintPrepressPage : public CPrintOptionsListCtrlItemDlg {
public:
    enum Entry { FileInformation = 0, CropMarks, RegistrationTargets, GreyscaleBar, ColourBar };

    explicit CSingleImagePrintPrepressPage(CKPrintInfo& settings, QWidget* parent = nullptr);

    CPrepressLb& GetList() const { return *m_list; }
    QSpinBox& GetResolution() const { return *m_resolution; }
    // The ticks show the settings' marks.
    void Refresh(long hint) override;

private:
    // The ticks become the settings' marks and the layout's crop marks; the layout's views redraw.
    void Apply();

    CKPrintInfo& m_settings;
    CPrepressLb* m_list;
    QSpinBox* m_resolution;
};
