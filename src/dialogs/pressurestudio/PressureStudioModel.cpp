/*
 * Edits a private copy of the input's response curves, keyed by cursor number, and hands that copy
 * back in Accept. m_cursor starts at -1, so the first ChangeCursor has no old cursor to store the
 * shown curve under; later changes store it before the new cursor's curve is looked up. Without
 * input curves m_curves stays null, and a change of cursor or a reset still answers with the
 * diagonal.
 */
#include "src/dialogs/pressurestudio/PressureStudioModel.h"

#include "src/settings/Preferences.h"
#include "src/tablet/ResponseCurve.h"
#include "src/tablet/TabletInput.h"

#include <cmath>

CPressureStudioModel::CPressureStudioModel(CTabletInput* input) : m_input(input)
{
    if (!input || !input->GetPressureCurves()) return;
    m_curves = std::make_unique<CPressureInputResponseCurves>();
    m_curves->CopyFrom(input->GetPressureCurves());
}

std::unique_ptr<O2DCurve> CPressureStudioModel::ChangeCursor(int cursor, const O2DCurve& shown)
{
    if (cursor == m_cursor) return nullptr;
    std::unique_ptr<O2DCurve> next;
    if (m_curves) {
        if (m_cursor >= 0) m_curves->SetCurve(UINT(m_cursor), &shown);
        // The caller gets a copy because the set keeps its own curve, which a later SetCurve or
        // RemoveCurve may replace or drop.
        if (const O2DCurve* own = m_curves->GetCurve(UINT(cursor))) next = std::make_unique<O2DCurve>(*own);
        else {
            next = MakeDiagonalCurve();
            m_curves->SetCurve(UINT(cursor), next.get());
        }
    }
    m_cursor = cursor;
    return next ? std::move(next) : MakeDiagonalCurve();
}

std::unique_ptr<O2DCurve> CPressureStudioModel::Reset()
{
    if (m_curves && m_cursor >= 0) m_curves->RemoveCurve(UINT(m_cursor));
    return MakeDiagonalCurve();
}

void CPressureStudioModel::Accept(const O2DCurve& shown, bool pressureInput, bool functionsModified)
{
    // A reset cursor stays without a curve until its curve is edited again.
    const bool reset = m_curves && m_cursor >= 0 && !m_curves->Curves().count(UINT(m_cursor)) && IsIdentityCurve(shown);
    if (m_curves && m_cursor >= 0 && !reset) m_curves->SetCurve(UINT(m_cursor), &shown);
    if (m_input) {
        m_input->UpdatePressureCurves(m_curves.get());
        if (functionsModified) m_input->GetTabletHelper().GetTabletMap().SaveDefaultConfiguration();
    }
    GetPreferences().SetPressureInput(pressureInput);
}

void CPressureStudioModel::SaveProfile(const O2DCurve& curve, const std::string& label)
{
    CPressureInputResponseProfileTable& table = GetResponseProfileTable();
    // A count of zero is taken as not loaded yet, so loading comes before the append.
    if (table.GetProfileCount() == 0) table.LoadDefaultConfiguration();
    table.AddProfile(&curve, true, label);
}

std::string CPressureStudioModel::PressureText(int pressure, int range)
{
    if (pressure == 0) return "0%";
    // Halves round up: 1 of 8 is 12.5 and gives "13%". A range below 1 counts as 1, which keeps
    // zero out of the division.
    return std::to_string(int(std::floor(double(pressure) / std::max(range, 1) * 100 + 0.5))) + "%";
}
