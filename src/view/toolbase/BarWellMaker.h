#pragma once
// The maker of a bar well whose window class lives with the dialogs' controls, one maker for
// each kind of well (the interface the tools see of it): the program installs it at start-up,
// and without one there is no well.
#include "platform/win/WinTypes.h"

#include <functional>

class QWidget;

template <class Well>
class BarWellMaker {
public:
    // Makes a well window of the id as a child of the parent; the window is a Well.
    using Maker = std::function<QWidget*(QWidget* parent, UINT id)>;

    static void Install(Maker maker) { Installed() = std::move(maker); }
    // A new well, or null without a maker.
    static QWidget* Make(QWidget* parent, UINT id) { return Installed() ? Installed()(parent, id) : nullptr; }

private:
    static Maker& Installed()
    {
        static Maker maker;
        return maker;
    }
};
