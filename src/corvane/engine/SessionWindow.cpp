/*
 * Function-local statics, empty until assigned, let both hooks be installed during static
 * initialisation in any order.
 */
#include "src/corvane/engine/SessionWindow.h"

namespace OndixCorvane {

SessionWindowFactory& SessionWindowMaker()
{
    static SessionWindowFactory maker;
    return maker;
}

std::function<std::vector<CRect>()>& ScreenWorkAreas()
{
    static std::function<std::vector<CRect>()> areas;
    return areas;
}

} // namespace OndixCorvane
