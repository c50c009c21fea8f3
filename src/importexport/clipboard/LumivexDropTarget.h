#pragma once
// CLumivexDropTarget: the main window's drop target. A picture dropped from any program opens
// as a new 8-bit RGB document at 96 dots per inch; while the current tool is busy nothing is
// accepted.
class QMimeData;

class CLumivexDropTarget {
public:
    // True (the move effect) when the data holds a picture and the tool is not busy.
    static bool AcceptsDrag(const QMimeData& data, bool toolBusy);
    // Opens the picture as a new modified document; false when there is none or it cannot be read.
    static bool Drop(const QMimeData& data);
};
