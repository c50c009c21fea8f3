#pragma once
// A panel that edits any parameter object through its schema: one spin box per named number
// or flag, with the range the schema gives. It serves every filter until the filter's own
// panel exists.
#include "platform/raster/filters/FilterParams.h"

#include <QWidget>

#include <functional>
#include <memory>

class QDoubleSpinBox;

class CSchemaParamsPanel : public QWidget {
public:
    CSchemaParamsPanel(const CFilterParams& params, QWidget* parent = nullptr);

    const CFilterParams& GetParams() const { return *m_params; }
    // Shows these values (Restore).
    void SetParams(const CFilterParams& params);
    // The spin box of a field, or null.
    QDoubleSpinBox* GetField(const char* name) const;
    // The string id naming the panel's registry section, where the dialog keeps whether its
    // preview pane shows (-1: none), and whether the dialog restores that setting at opening.
    UINT GetPositionSectionId() const { return m_sectionId; }
    bool RestoresPreviewPane() const { return m_restoresPane; }
    void SetPositionSection(UINT sectionId, bool restoresPane)
    {
        m_sectionId = sectionId;
        m_restoresPane = restoresPane;
    }
    // Called with the parameters after each change.
    std::function<void(const CFilterParams&)> onChanged;

private:
    void Load();

    std::unique_ptr<CFilterParams> m_params;
    std::vector<std::pair<std::string, QDoubleSpinBox*>> m_boxes;
    bool m_loading = false;
    UINT m_sectionId = UINT(-1);
    bool m_restoresPane = false;
};
