#pragma once
// The process-wide macro-recording switch and the place recorded commands go. The Macros
// tab installs the recorder (which appends a command to the macro it has selected and
// selects the new step); while none is installed, recorded commands go nowhere.
class CCmd;

class IMacroRecorder {
public:
    virtual ~IMacroRecorder() = default;
    // Appends the executed command itself (not a copy) to the selected macro.
    virtual void AppendCommand(CCmd& command) = 0;
};

void SetMacroRecorder(IMacroRecorder* recorder);
IMacroRecorder* GetMacroRecorder();

bool IsMacroRecording();
void StartMacroRecording();
void StopMacroRecording();
