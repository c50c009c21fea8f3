#pragma once
// IBlendModeChoice: what the tools need of the option bars' blend-mode combo box (its class
// lives with the main frame's controls): fill it with the program's blend modes and read or
// show a mode by its raster-library id.
class IBlendModeChoice {
public:
    virtual ~IBlendModeChoice() = default;
    virtual void FillBlendModes() = 0;
    // The id of the selected entry; -1 with none.
    virtual int GetSelectedBlendMode() const = 0;
    // Selects the entry of that id; nothing when it is not offered.
    virtual void SelectBlendMode(int id) = 0;
};
