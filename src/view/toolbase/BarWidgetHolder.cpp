/*
 * Embeds a Qt widget in a custom bar control through a holder that is both a QWidget and a CWnd.
 * The caller's factory builds the child inside the holder, and a command reaching the holder runs
 * the control's OnExecute. Lookup goes the other way, from control to holder to child.
 */
#include "src/view/toolbase/BarWidgetHolder.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPDefines.h"

#include <QHBoxLayout>

namespace {

class CBarWidgetHolder : public QWidget, public CWnd {
public:
    explicit CBarWidgetHolder(CXTPControl* control) : CWnd(this), m_control(control)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void Hold(QWidget* child)
    {
        m_child = child;
        layout()->addWidget(child);
    }
    QWidget* Child() const { return m_child; }

protected:
    bool OnCommand(WPARAM, LPARAM) override
    {
        m_control->OnExecute();
        return true;
    }

private:
    // Not owned; it is the control that CreateHeldBarControl later gives this holder to.
    CXTPControl* m_control;
    QWidget* m_child = nullptr;
};

} // namespace

bool CreateHeldBarControl(XTPCreateControlRequest* request, const std::function<QWidget*(QWidget* holder)>& make)
{
    if (!request) return false;
    auto custom = std::make_unique<CXTPControlCustom>();
    auto* holder = new CBarWidgetHolder(custom.get());
    // The holder is not yet attached to the control, so a null child is undone by deleting it
    // here, and the request stays untouched.
    QWidget* child = make(holder);
    if (!child) {
        delete holder;
        return false;
    }
    holder->Hold(child);
    custom->SetControl(holder);
    request->pControl = custom.release();
    return true;
}

QWidget* HeldBarWidget(CXTPControl* control)
{
    const auto* custom = dynamic_cast<CXTPControlCustom*>(control);
    const auto* holder = custom ? dynamic_cast<CBarWidgetHolder*>(custom->GetControl()) : nullptr;
    return holder ? holder->Child() : nullptr;
}
