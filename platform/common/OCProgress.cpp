/*
 * Keeps a chain of counters linked by parent and child pointers and routes each report to the end
 * of that chain. Operations first ask Target for the progress to change, do nothing when it is
 * null, then change its fields and pass the new value to the taskbar. BeginSubProgress and
 * EndSubProgress must pair up, with the child's destructor closing a pair still open. GetPos adds
 * the children's scaled share on the fly, so parents need no update while a child runs.
 */
#include "platform/common/OCProgress.h"

#include "platform/common/OCTaskbarList.h"

#include <algorithm>

OCProgress::~OCProgress()
{
    // The parent holds a raw pointer to this object, so the link must be undone before the memory
    // goes.
    if (m_parent) m_parent->EndSubProgress(true);
    if (m_taskbar) OCTaskbarList::Instance().SetProgressState(OCTaskbarList::kNoProgress);
}

OCProgress* OCProgress::GetCurrent(bool force)
{
    if (!force && m_enableCount <= 0) return nullptr;
    return m_delegate && m_child ? m_child->GetCurrent(false) : this;
}

OCProgress* OCProgress::Target()
{
    // Only this object's count is checked here; GetCurrent(false) checks those further down, so a
    // disabled level on the way drops the report.
    if (m_enableCount <= 0) return nullptr;
    return m_delegate && m_child ? m_child->GetCurrent(false) : this;
}

OCProgress* OCProgress::Innermost()
{
    OCProgress* progress = this;
    while (progress->m_delegate && progress->m_child) progress = progress->m_child;
    return progress;
}

// Recurses so that a grandchild moves its grandparent too. With a child of range 0 to 10 at 5 and
// a scale of 30, the share is 5 * 30 / 10 = 15; a parent at 20 then reports 35.
long long OCProgress::ChildShare(long long scale) const
{
    if (!m_child) return 0;
    const OCProgress& child = *m_child;
    const long long range = (long long)child.m_maximum - child.m_minimum;
    // An empty or inverted range would otherwise divide by zero or turn the sign.
    const long long divisor = range > 1 ? range : 1;
    const long long childScale = (long long)child.m_span * child.m_step;
    // Multiplying before dividing keeps the fraction that integer division would drop.
    return ((long long)child.m_position + child.ChildShare(childScale) - child.m_minimum) * scale / divisor;
}

int OCProgress::GetPos() const
{
    return int(m_position + ChildShare((long long)m_span * m_step));
}

// The flag is read from the object that was called, the numbers from the target. They are shifted
// to start at 0, so a range of 50 to 150 at 75 is sent as 25 of 100.
void OCProgress::ReportTaskbarValue(const OCProgress& target) const
{
    if (!m_taskbar) return;
    OCTaskbarList::Instance().SetProgressValue((long long)target.m_position - target.m_minimum,
                                               (long long)target.m_maximum - target.m_minimum);
}

OCProgress* OCProgress::BeginSubProgress(OCProgress* child, int span)
{
    OCProgress* target = Innermost();
    target->m_child = child;
    target->m_span = span;
    target->m_delegate = true;
    if (child) child->m_parent = target;
    return target;
}

void OCProgress::EndSubProgress(bool advance)
{
    OCProgress* innermost = Innermost();
    OCProgress* parent = innermost->m_parent;
    if (!parent) return;
    // The full span takes the place of the child's share, which becomes 0 once the link is cut. A
    // span of 30 with step 2 adds 60.
    if (advance) parent->m_position += parent->m_span * parent->m_step;
    parent->m_child = nullptr;
    parent->m_delegate = false;
    parent->m_span = 0;
    innermost->m_parent = nullptr;
}

void OCProgress::SetDelegate(bool delegate) { Innermost()->m_delegate = delegate; }

void OCProgress::Reset()
{
    OCProgress* target = Target();
    if (!target) return;
    target->m_position = target->m_minimum;
    ReportTaskbarValue(*target);
}

void OCProgress::SetPercentRange(bool taskbar) { SetRange(0, 100, 1, taskbar); }

void OCProgress::SetRange(int minimum, int maximum, int step, bool taskbar)
{
    OCProgress* target = Target();
    if (!target) return;
    target->m_minimum = minimum;
    target->m_maximum = maximum;
    target->m_step = step;
    target->m_position = minimum;
    if (!taskbar) return;
    // The flag takes the answer of the taskbar call, so later reports from this object are sent
    // only if that call succeeded.
    m_taskbar = OCTaskbarList::Instance().SetProgressState(OCTaskbarList::kNormal);
    ReportTaskbarValue(*target);
}

void OCProgress::ExtendRange(int steps)
{
    OCProgress* target = Target();
    if (!target) return;
    // The argument counts steps, not units: 3 steps of size 5 raise the maximum by 15.
    target->m_maximum += steps * target->m_step;
    ReportTaskbarValue(*target);
}

void OCProgress::Start() { OCProgress::Reset(); }

void OCProgress::Finish()
{
    OCProgress* target = Target();
    if (!target) return;
    target->m_position = target->m_maximum;
    ReportTaskbarValue(*target);
}

// Step and StepBy go through this class's own operations, so a subclass that reports each of
// them reports a step once.
void OCProgress::Step()
{
    if (OCProgress* target = Target()) OCProgress::StepBy(target->m_step);
}

void OCProgress::StepBy(int delta)
{
    OCProgress* target = Target();
    if (!target) return;
    // The sum is formed in 64 bits and capped before it is narrowed, so a large delta cannot
    // overflow int. At 95 of 100, a delta of 10 gives 100.
    const long long next = std::min<long long>((long long)target->GetPos() + delta, target->m_maximum);
    target->OCProgress::SetPos(int(next));
}

bool OCProgress::Pause(bool reset)
{
    OCProgress* target = m_delegate && m_child ? m_child->GetCurrent(true) : this;
    // Plain calls nest: from 1, two pauses lead to -1 and need two resumes. A reset sets 0, so one
    // plain Resume enables reports again.
    target->m_enableCount = reset ? 0 : target->m_enableCount - 1;
    if (m_taskbar) OCTaskbarList::Instance().SetProgressState(OCTaskbarList::kPaused);
    return target->m_enableCount > 0;
}

bool OCProgress::Resume(bool reset)
{
    OCProgress* target = m_delegate && m_child ? m_child->GetCurrent(true) : this;
    target->m_enableCount = reset ? 1 : target->m_enableCount + 1;
    if (m_taskbar) OCTaskbarList::Instance().SetProgressState(OCTaskbarList::kNormal);
    return target->m_enableCount > 0;
}

OCProgress* OCProgress::SetMin(int value)
{
    OCProgress* target = Target();
    if (!target) return this;
    target->m_minimum = value;
    return target;
}

OCProgress* OCProgress::SetMax(int value)
{
    OCProgress* target = Target();
    if (!target) return this;
    target->m_maximum = value;
    return target;
}

OCProgress* OCProgress::SetStep(int value)
{
    OCProgress* target = Target();
    if (!target) return this;
    target->m_step = value;
    return target;
}

void OCProgress::SetPos(int value)
{
    OCProgress* target = Target();
    if (!target) return;
    // Only the upper end is enforced; a value below the minimum is stored as given.
    target->m_position = std::min(value, target->m_maximum);
    ReportTaskbarValue(*target);
}
