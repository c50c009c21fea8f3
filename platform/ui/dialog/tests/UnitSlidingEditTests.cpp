// The sliding unit edit: values kept in the range, the slider writing the edit, and every
// change reaching the parent as EN_CHANGE.
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/UnitSlidingEdit.h"

#include <QSlider>

#include <gtest/gtest.h>

namespace {

struct ChangeCounter : CDialog {
    ChangeCounter() : CDialog(0, nullptr) {}
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        if (HIWORD(DWORD(wParam)) == EN_CHANGE) ++changes;
        return true;
    }
    int changes = 0;
};

TEST(UnitSlidingEdit, KeepsValuesInItsRangeAndTheSliderWritesTheEdit)
{
    ChangeCounter parent;
    auto* edit = new OUIUnitSlidingEdit(&parent);
    edit->SetRange(0, 100, 100);
    struct Case { int set; int read; };
    for (const Case& c : {Case{40, 40}, Case{-5, 0}, Case{250, 100}}) {
        edit->SetValue(c.set);
        int value = -1;
        ASSERT_TRUE(edit->GetValue(value));
        EXPECT_EQ(value, c.read) << c.set;
    }
    const int before = parent.changes;
    edit->GetSlider()->setValue(65);
    int value = -1;
    ASSERT_TRUE(edit->GetValue(value));
    EXPECT_EQ(value, 65);
    EXPECT_EQ(parent.changes, before + 1);
    edit->setText("");
    EXPECT_FALSE(edit->GetValue(value));
}

} // namespace
