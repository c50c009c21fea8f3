#include "src/tools/fill/GradientBarSwatch.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPDefines.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/view/gradients/GradientRect.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

constexpr int kSwatchWidth = 120;
constexpr int kSwatchHeight = 20;

class CGradientBarHolder : public QWidget, public CWnd {
public:
    explicit CGradientBarHolder(CXTPControl* control) : CWnd(this), m_control(control)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_swatch = new CGradientRect(this);
        m_swatch->SetDlgCtrlID(FillToolStrings::GradientPreview);
        m_swatch->setFixedSize(kSwatchWidth, kSwatchHeight);
        layout->addWidget(m_swatch);
    }
    CGradientRect* Swatch() const { return m_swatch; }

protected:
    bool OnCommand(WPARAM, LPARAM) override
    {
        m_control->OnExecute();
        return true;
    }

private:
    CXTPControl* m_control;
    CGradientRect* m_swatch;
};

} // namespace

bool CreateGradientBarSwatch(XTPCreateControlRequest* request)
{
    if (!request || request->nID != int(FillToolStrings::GradientPreview)) return false;
    auto* custom = new CXTPControlCustom;
    custom->SetControl(new CGradientBarHolder(custom));
    request->pControl = custom;
    return true;
}

CGradientRect* GradientBarSwatch(CXTPControl* control)
{
    const auto* custom = dynamic_cast<CXTPControlCustom*>(control);
    const auto* holder = custom ? dynamic_cast<CGradientBarHolder*>(custom->GetControl()) : nullptr;
    return holder ? holder->Swatch() : nullptr;
}
