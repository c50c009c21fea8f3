#pragma once
// IStudioTabSettings: what the Studio preferences page edits of the docking farm: the
// studio tabs (title and collapse-order number, in the farm's array order) and the
// ignore-fixed-size setting.
#include <string>

class IStudioTabSettings {
public:
    virtual ~IStudioTabSettings() = default;
    virtual int GetTabCount() const = 0;
    virtual std::string GetTabTitle(int index) const = 0;
    virtual int GetTabOrder(int index) const = 0;
    virtual void SetTabOrder(int index, int order) = 0;
    virtual bool GetIgnoreFixedSize() const = 0;
    virtual void SetIgnoreFixedSize(bool ignore) = 0;
    // Lays the docking area and the frame out again.
    virtual void ReLayout() = 0;
};
