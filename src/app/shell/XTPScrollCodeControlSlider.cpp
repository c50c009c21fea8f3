/*
 * Records every scroll code before the base slider handles it, then notifies the site at the end
 * of a scroll if the owner asked for that.
 */
#include "src/app/shell/XTPScrollCodeControlSlider.h"

IMPLEMENT_DYNCREATE(CXTPScrollCodeControlSlider, CXTPControlSlider)

void CXTPScrollCodeControlSlider::Copy(const CXTPControl* source, bool recursive)
{
    CXTPControlSlider::Copy(source, recursive);
    if (auto* slider = dynamic_cast<const CXTPScrollCodeControlSlider*>(source)) {
        m_bNotifyOnEnd = slider->m_bNotifyOnEnd;
        m_bScrolling = slider->m_bScrolling;
        m_nLastScrollCode = slider->m_nLastScrollCode;
    }
}

void CXTPScrollCodeControlSlider::OnScroll(int code, int pos)
{
    // Both fields are set before the calls below, so code run by them already reads the new scroll
    // code.
    m_bScrolling = 1;
    m_nLastScrollCode = code;
    CXTPControlSlider::OnScroll(code, pos);
    if (code == kEndScroll && m_bNotifyOnEnd) NotifySite(XTP_CN_VALUECHANGED);
}
