/*
 * Offers the checkerboard's size and two colours and paints a sample of the result. Each control
 * hands its change to the model, which stores it and redraws the views, and then the preview is
 * told to repaint. The preview keeps no copy of the values but reads the model on every paint.
 */
#include "src/dialogs/preferences/TransparencyPreferencesPage.h"

#include "src/dialogs/preferences/ColourWellButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

// A COLORREF holds red in its lowest byte, then green, then blue: 0x0000FF becomes pure red.
QColor CheckerQColor(COLORREF colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// The checkerboard as the views draw it, from origin 0.
class CCheckerPreview : public QWidget {
public:
    CCheckerPreview(const CTransparencyPreferencesModel& model, QWidget* parent) : QWidget(parent), m_model(model)
    {
        setMinimumSize(96, 96);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const int size = m_model.GetSize();
        // The model keeps the size at 1 or more, without which these loops would not advance. As x
        // and y are multiples of the size, the quotient is column plus row: at size 8, x 8 and y
        // 16 give 24 / 8 = 3, so colour 1.
        for (int y = 0; y < height(); y += size)
            for (int x = 0; x < width(); x += size)
                painter.fillRect(x, y, size, size, CheckerQColor(m_model.GetColour(((x + y) / size) % 2)));
    }

private:
    const CTransparencyPreferencesModel& m_model;
};

} // namespace

CTransparencyPreferencesPage::CTransparencyPreferencesPage(CPreferences& preferences, IPreferenceViews& views, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_model(preferences, views), m_sizes(new QComboBox(this))
{
    for (const auto& row : CTransparencyPreferencesModel::Sizes()) m_sizes->addItem(PageText(row.nameId), row.size);
    // Set before the signal is connected, so showing the current row does not store a size.
    m_sizes->setCurrentIndex(m_model.GetSizeRow());
    m_preview = new CCheckerPreview(m_model, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label(1336, m_sizes), 0, 0);
    layout->addWidget(m_sizes, 1, 0, 1, 2);
    for (int which = 0; which < 2; ++which) {
        m_wells[which] = new CColourWellButton(m_model.GetColour(which), this);
        m_wells[which]->onChanged = [this, which](COLORREF colour) {
            m_model.SetColour(which, colour);
            m_preview->update();
        };
        layout->addWidget(m_wells[which], 3, which);
    }
    // Must follow the loop, because the label's buddy is the first well created there.
    layout->addWidget(Label(1341, m_wells[0]), 2, 0);
    layout->addWidget(m_preview, 0, 2, 4, 1);
    layout->setRowStretch(4, 1);
    connect(m_sizes, &QComboBox::currentIndexChanged, this, [this](int row) {
        m_model.SetSizeRow(row);
        m_preview->update();
    });
}
