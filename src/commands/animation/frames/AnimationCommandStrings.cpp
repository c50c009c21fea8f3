/*
 * Holds the English texts of the animation commands in one resource module and looks them up by
 * id; Text goes through Module, so the table needs no separate set-up call.
 */
#include "src/commands/animation/frames/AnimationCommandStrings.h"

const OCResourceModule* AnimationCommandStrings::Module()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // pointer but do not own it. An id used with Text needs its entry in this table.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_SELECT_FRAME, "Select Frame"},
        {IDS_SET_FRAME_DELAY, "Set Frame Delay"},
        {IDS_DUPLICATE_FRAME, "Duplicate Frame"},
        {IDS_REVERSE_FRAMES, "Reverse Frames"},
        {IDS_SELECT_ALL_FRAMES, "Select All Frames"},
        {IDS_SELECT_FIRST_FRAME, "Select First Frame"},
        {IDS_SELECT_LAST_FRAME, "Select Last Frame"},
        {IDS_SELECT_NEXT_FRAME, "Select Next Frame"},
        {IDS_SELECT_PREVIOUS_FRAME, "Select Previous Frame"},
        {IDS_STOP_ANIMATION, "Stop Animation"},
        {IDS_PLAY_ANIMATION, "Play Animation"},
        {IDS_TWEEN, "Tween"},
        {IDS_FLATTEN_FRAMES, "Flatten Frames"},
        {IDS_CONVERT_TO_ANIMATION, "Convert to Animation"},
        {IDS_SET_LOOP_COUNT, "Set Loop Count"},
        {IDS_DELETE_FRAMES, "Delete Frame(s)"},
        {IDS_MOVE_FRAME, "Move Frame"},
        {IDS_OF, "of"},
        {IDS_EFFECT_LAYER_HIDDEN,
         "The currently selected layer must be visible in the current frame for animation effects to be applied."},
        {IDS_ANIMATION_EFFECT, "Animation Effect"},
        {IDS_UNIFY_LAYER, "Unify Layer Across Frames"},
    });
    return &module;
}

// Returns a string of its own, which does not depend on the temporary OCResString.
std::string AnimationCommandStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
