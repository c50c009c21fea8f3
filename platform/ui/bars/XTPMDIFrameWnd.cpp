/*
 * Owns the command bars and forwards the frame's key, layout and idle handling to them, with each
 * of these also working while no bars exist.
 */
#include "platform/ui/bars/XTPMDIFrameWnd.h"

#include "platform/ui/AcceleratorKeys.h"

CXTPMDIFrameWnd::CXTPMDIFrameWnd() = default;

CXTPMDIFrameWnd::~CXTPMDIFrameWnd() { DeleteCommandBars(); }

bool CXTPMDIFrameWnd::InitCommandBars()
{
    if (m_commandBars) return false;
    m_commandBars = std::make_unique<CXTPCommandBars>(this, this);
    return true;
}

bool CXTPMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Without bars, or with table id 0, the translator is given an empty accelerator table.
    const UINT table = m_commandBars ? m_commandBars->GetShortcutManager()->GetAccelerators() : 0;
    return OndixACC::TranslateAccelerator(*pMsg, table ? LoadAcceleratorResource(table) : std::span<const ACCEL>());
}

void CXTPMDIFrameWnd::RecalcLayout(bool bNotify)
{
    if (m_commandBars) m_commandBars->RedrawCommandBars();
    CMDIFrameWnd::RecalcLayout(bNotify);
}

void CXTPMDIFrameWnd::OnIdleUpdateCmdUI()
{
    CMDIFrameWnd::OnIdleUpdateCmdUI();
    if (m_commandBars) m_commandBars->UpdateCommandBars();
}

void CXTPMDIFrameWnd::DeleteCommandBars() { m_commandBars.reset(); }
