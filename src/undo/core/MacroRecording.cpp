/*
 * Keeps the recorder and the recording switch as two independent values: recording can start
 * without a recorder, and changing the recorder leaves the switch alone.
 */
#include "src/undo/core/MacroRecording.h"

namespace {
// Not owned: it must stay alive while installed.
IMacroRecorder* g_recorder = nullptr;
bool g_recording = false;
} // namespace

void SetMacroRecorder(IMacroRecorder* recorder)
{
    g_recorder = recorder;
}

IMacroRecorder* GetMacroRecorder()
{
    return g_recorder;
}

bool IsMacroRecording()
{
    return g_recording;
}

void StartMacroRecording()
{
    g_recording = true;
}

void StopMacroRecording()
{
    g_recording = false;
}
