/*
 * A function-local static gives every caller the same factory, built at the first call.
 */
#include "src/corvane/engine/Session.h"

namespace OndixCorvane {

SessionFactory& SessionMaker()
{
    static SessionFactory maker;
    return maker;
}

} // namespace OndixCorvane
