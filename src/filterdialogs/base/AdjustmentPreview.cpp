/*
 * Moves settings between three parameter objects: the dialog's own, the rendered target and a
 * clone of the target taken at opening. SetTarget makes that clone; the later steps assign one
 * object to another and, where they push, call the refresh hook before the redraw hook. Muting
 * makes an adjustment have no effect while its settings are kept.
 */
#include "src/filterdialogs/base/AdjustmentPreview.h"

#include "platform/raster/filters/FilterParams.h"

CAdjustmentPreview::CAdjustmentPreview(CFilterParams& own, Hooks hooks) : m_own(own), m_hooks(std::move(hooks)) {}

CAdjustmentPreview::~CAdjustmentPreview() = default;

void CAdjustmentPreview::SetTarget(CFilterParams* target)
{
    m_target = target;
    if (!target) return;
    m_own.Assign(*target);
    m_initial = target->Clone();
    if (!m_showInitial) m_initial->SetMuted(true, true);
}

void CAdjustmentPreview::SetInitialVisible(bool show)
{
    m_showInitial = show;
    if (m_initial) m_initial->SetMuted(!show, true);
}

void CAdjustmentPreview::ParamsChanged()
{
    // With the preview off nothing is armed; edits wait in m_own until OnOK or SetPreview(true)
    // copies them.
    if (m_preview && m_hooks.restartTimer) m_hooks.restartTimer();
}

void CAdjustmentPreview::PushToDocument()
{
    if (m_hooks.refreshPreview) m_hooks.refreshPreview();
    if (m_hooks.updateDocument) m_hooks.updateDocument();
}

void CAdjustmentPreview::ApplyPreview()
{
    if (!m_preview) return;
    if (m_target) m_target->Assign(m_own);
    PushToDocument();
}

void CAdjustmentPreview::SetPreview(bool on)
{
    m_preview = on;
    // Parameters muted by a restore while the preview was off come back with the preview.
    if (on) m_own.SetMuted(false, true);
    if (m_target) {
        if (on) m_target->Assign(m_own);
        else if (m_initial) m_target->Assign(*m_initial);
    }
    PushToDocument();
}

void CAdjustmentPreview::RestoreInitial()
{
    if (m_initial) {
        m_own.Assign(*m_initial);
        // Assign also brings over the clone's muted state, which follows m_showInitial, so it is
        // set again here from m_preview.
        m_own.SetMuted(!m_preview, true);
    } else {
        m_own.Reset();
    }
}

void CAdjustmentPreview::OnOK()
{
    // What OK keeps is never a muted (no-op) adjustment.
    m_own.SetMuted(false, true);
    if (m_target) m_target->Assign(m_own);
    if (!m_preview) PushToDocument();
}

void CAdjustmentPreview::OnCancel()
{
    if (m_initial) {
        // The clone is muted when the initial state is hidden; without this the target would stay
        // muted after Cancel.
        m_initial->SetMuted(false, true);
        if (m_target) m_target->Assign(*m_initial);
    }
    if (m_preview) PushToDocument();
}
