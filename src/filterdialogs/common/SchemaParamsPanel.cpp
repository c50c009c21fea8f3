/*
 * Builds a form of spin boxes from the schema of a private copy of the parameters. An edit goes
 * from the box into that copy and then to onChanged; Load takes the other direction, from the copy
 * into the boxes, with m_loading set so that it reports nothing.
 */
#include "src/filterdialogs/common/SchemaParamsPanel.h"

#include "platform/kernel/PropertyList.h"

#include <QDoubleSpinBox>
#include <QFormLayout>

CSchemaParamsPanel::CSchemaParamsPanel(const CFilterParams& params, QWidget* parent)
    : QWidget(parent), m_params(params.Clone())
{
    auto* layout = new QFormLayout(this);
    for (const FilterFieldInfo& field : m_params->GetFields()) {
        if (!field.name || field.kind == FilterFieldInfo::Text || field.kind == FilterFieldInfo::Colour ||
            field.kind == FilterFieldInfo::Map)
            continue;
        auto* box = new QDoubleSpinBox(this);
        box->setDecimals(field.kind == FilterFieldInfo::Real ? 2 : 0);
        // A schema range with low above high counts as no range, and the box then takes a million
        // either way.
        if (field.low <= field.high) box->setRange(field.low, field.high);
        else box->setRange(-1e6, 1e6);
        layout->addRow(QString::fromUtf8(field.name), box);
        m_boxes.emplace_back(field.name, box);
        // The handler outlives this loop, so it captures copies of the name and the kind.
        const std::string name = field.name;
        const FilterFieldInfo::Kind kind = field.kind;
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, name, kind](double value) {
            // setValue in Load emits this signal too; without the flag, loading would write back
            // into the copy and call onChanged.
            if (m_loading) return;
            IClassProperty list;
            if (kind == FilterFieldInfo::Real) list.SetValue(name, CVariant(value));
            else if (kind == FilterFieldInfo::Flag) list.SetValue(name, CVariant(value != 0));
            else list.SetValue(name, CVariant(int(value)));
            if (m_params->SetProperties(list) && onChanged) onChanged(*m_params);
        });
    }
    Load();
}

void CSchemaParamsPanel::SetParams(const CFilterParams& params)
{
    // When Assign refuses the parameters, the boxes keep what they show.
    if (!m_params->Assign(params)) return;
    Load();
}

QDoubleSpinBox* CSchemaParamsPanel::GetField(const char* name) const
{
    for (const auto& [field, box] : m_boxes)
        if (field == name) return box;
    return nullptr;
}

void CSchemaParamsPanel::Load()
{
    m_loading = true;
    IClassProperty list;
    list.SetResetsMissing(true);
    m_params->GetProperties(list);
    for (const auto& [name, box] : m_boxes) {
        CVariant value;
        double shown = 0;
        for (const FilterFieldInfo& field : m_params->GetFields())
            if (field.name && name == field.name) shown = field.defaultValue;
        // The property's value wins over the schema default, which stays when the property is
        // missing or does not convert to a number.
        if (list.GetValue(name, value)) shown = value.AsDouble().value_or(shown);
        box->setValue(shown);
    }
    m_loading = false;
}
