#pragma once
// OndixUiGdi::ExportOptionsSubDialog: a page of export settings shown inside the format
// options dialog or an optimiser pane: a child dialog built from its template that copies
// the settings it handles between an export's settings and its controls, and tells its host
// when the user changed one.
#include "platform/gdi/filters/Filter.h"
#include "platform/ui/dialog/Dialog.h"

#include <functional>

namespace OndixUiGdi {

class ExportOptionsSubDialog : public CDialog {
public:
    using Info = OndixGDI::Filter::tagExportInfo;

    explicit ExportOptionsSubDialog(UINT templateId) : m_template(templateId) {}

    // Builds the page as a child of the host window; false without its template.
    bool CreateIn(QWidget* host) { return Create(m_template, host); }
    // From the settings into the controls, and back.
    virtual void SetOptions(const Info& info) = 0;
    virtual void GetOptions(Info& info) const = 0;
    // Whether the page shows for an export with these settings.
    virtual bool HandlesOptions(const Info& info) const = 0;

    // Called after the user changed a setting on the page.
    void SetChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

protected:
    void OnSettingsChanged() const
    {
        if (m_changed) m_changed();
    }

private:
    UINT m_template;
    std::function<void()> m_changed;
};

} // namespace OndixUiGdi
