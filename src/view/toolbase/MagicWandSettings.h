#pragma once
// What the magic wand tool (command id 11825) lends the Select menu's Grow and Similar: its
// tolerance (0 to 255) and its "Sample Merged" setting.
class IMagicWandSettings {
public:
    static constexpr int kMagicWandTool = 11825;
    virtual ~IMagicWandSettings() = default;
    virtual int GetTolerance() const = 0;
    virtual bool GetSampleMerged() const = 0;
};
