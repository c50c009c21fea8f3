#pragma once
// OCProgress: a nestable progress counter handed to long operations and to the outside
// libraries, which call its virtual operations (their order is a contract). A child progress
// attached with BeginSubProgress counts as `span` steps of its parent; while the delegate
// flag is set, reports go down the chain to the innermost child. Reports are dropped while
// the enable count is 0 or below (Pause and Resume nest by counting). Positions and ranges
// are full ints. With taskbar progress asked for, the taskbar button follows the position.
#include "platform/afx/Object.h"

class OCProgress : public CObject {
public:
    OCProgress() = default;
    // An attached progress completes its span in its parent as it goes.
    ~OCProgress() override;
    OCProgress(const OCProgress&) = delete;
    OCProgress& operator=(const OCProgress&) = delete;

    // Attaches child to the innermost progress of the delegate chain; answers that progress.
    virtual OCProgress* BeginSubProgress(OCProgress* child, int span);
    // Detaches the innermost progress from its parent, which advances by its span when asked.
    virtual void EndSubProgress(bool advance);
    virtual void SetDelegate(bool delegate);
    virtual void Reset();
    virtual void SetPercentRange(bool taskbar);
    virtual void SetRange(int minimum, int maximum, int step, bool taskbar);
    virtual void ExtendRange(int steps);
    virtual void Start();
    virtual void Finish();
    virtual void Step();
    virtual void StepBy(int delta);
    // Answers whether reporting is still enabled.
    virtual bool Pause(bool reset);
    virtual bool Resume(bool reset);
    // Answer the progress that changed (this object while disabled).
    virtual OCProgress* SetMin(int value);
    virtual OCProgress* SetMax(int value);
    virtual OCProgress* SetStep(int value);
    virtual void SetPos(int value);

    // The progress reports go to: null while disabled unless forced.
    OCProgress* GetCurrent(bool force);
    // The position including the scaled share of the attached children.
    int GetPos() const;

    int GetMin() const { return m_minimum; }
    int GetMax() const { return m_maximum; }
    int GetStepSize() const { return m_step; }
    bool IsEnabled() const { return m_enableCount > 0; }

protected:
    // The progress an operation acts on (the delegate chain's end), null when there is none.
    OCProgress* Target();
    void ReportTaskbarValue(const OCProgress& target) const;

private:
    // The share of the attached children, in this object's steps times scale.
    long long ChildShare(long long scale) const;
    OCProgress* Innermost();

    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
    int m_step = 1;
    OCProgress* m_child = nullptr;
    int m_span = 0;
    bool m_delegate = false;
    bool m_taskbar = false;
    OCProgress* m_parent = nullptr;
    int m_enableCount = 1;
};
