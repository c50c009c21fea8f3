/*
 * Matches a key press alone: F5 and Backspace with whatever modifiers, the three letters only
 * while Ctrl is held.
 */
#include "src/panels/howto/GuideKeyFilter.h"

bool GuideKeyFilter::Swallows(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F5 || key == Qt::Key_Backspace) return true;
    return modifiers.testFlag(Qt::ControlModifier) && (key == Qt::Key_O || key == Qt::Key_P || key == Qt::Key_N);
}
