#pragma once
// The undo record of a raw-development panel: copies of the panel before and after a change,
// kept by its position among the current image's raw panels. Putting one back gives the panel
// the copy's values and develops the file again with them.
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/UndoStack.h"

#include <memory>

namespace OndixCorvane {

class Corvane;

class UndoRawPlugin : public UndoBase {
public:
    // panel is one of the current image's raw panels; before and after are copies of it.
    UndoRawPlugin(Corvane& session, const CvnPlugin& panel, std::unique_ptr<CvnPlugin> before, std::unique_ptr<CvnPlugin> after);
    void Undo() override { PutBack(*m_before); }
    void Redo() override { PutBack(*m_after); }
    // While one control keeps moving its record only follows the newest values.
    void SetAfter(std::unique_ptr<CvnPlugin> after) { m_after = std::move(after); }

private:
    void PutBack(const CvnPlugin& values);

    Corvane& m_session;
    int m_position;
    std::unique_ptr<CvnPlugin> m_before;
    std::unique_ptr<CvnPlugin> m_after;
};

} // namespace OndixCorvane
