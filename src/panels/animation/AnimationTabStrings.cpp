/*
 * Supplies the texts that the animation commands and the frame cells look up by id. The ids come
 * from the command id header, so a command and its text stay tied by number, while the label has
 * an id of its own in the namespace. The frames strip passes the module along when it loads its
 * label format.
 */
#include "src/panels/animation/AnimationTabStrings.h"

#include "src/commands/animation/AnimationCommandIds.h"

const OCResourceModule* AnimationTabStrings::Module()
{
    // A function-local static is built on the first call and lives on, so callers share one module
    // and must not delete the pointer. The label's two %i take the frame number and then the
    // delay; GetLabel passes them in that order.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_FRAME_LABEL, "Frame %i, %ims"},
        {ID_FRAME_FIRST, "Click to select first frame of sequence\nFirst Frame"},
        {ID_FRAME_PREVIOUS, "Click to select previous frame of sequence\nPrevious Frame"},
        {ID_FRAME_PLAY, "Click to play sequence\nPlay"},
        {ID_FRAME_STOP, "Click to halt playback\nStop"},
        {ID_FRAME_NEXT, "Click to select next frame of sequence\nNext Frame"},
        {ID_FRAME_LAST, "Click to select last frame of sequence\nLast Frame"},
        {ID_FRAME_NEW, "Click to clone selected frame as a new frame\nNew Frame"},
        {ID_FRAME_DELETE, "Click to delete selected frame(s)\nDelete Frame"},
        {ID_FRAME_EFFECTS,
         "Click to display Animation Effects dialog for defining transitions between frames\nEffects"},
        {ID_FRAME_TWEEN,
         "Create a chosen number of frames between the previous/next frame and the current frame\nTween"},
        {ID_FRAME_FIXED_LOOP, "Click for fixed number of repeats\nFixed Loop"},
        {ID_FRAME_ENDLESS_LOOP, "Click to repeat forever\nEndless Loop"},
        {ID_FRAME_SELECT_ALL, "Select All Frames\nSelect All Frames"},
        {ID_FRAME_REVERSE, "Reverse the frame sequence\nReverse Frames"},
        {ID_FRAME_FLATTEN, "Flatten to replace multiple layers with a single layer"},
        {ID_FRAME_UNIFY_LAYER, "Mirror attributes of a layer across all selected frames in the sequence"},
        {ID_FRAME_ADD_LAYER_TO_NEW, "Add an empty Layer to Each New Frame\nAdd Layer to Each New Frame"},
        {IDC_FRAME_DELAY, "Change this value to alter the amount of time this frame will be displayed for"},
        {IDC_FRAME_LOOP_COUNT, "Change this value to alter the number of times the animation loops"},
    });
    return &module;
}
