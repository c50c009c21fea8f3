/*
 * Builds, on first call, the table that ties each shortcut-capable command to a display text id, a
 * fixed text key and the command number. The texts are held as ids, so the wording itself comes
 * from the string table filled in CorvaneResources.cpp.
 */
#include "src/corvane/engine/CorvaneAccelerators.h"

#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

const OndixACC::SubContextDef& CorvaneSubContext()
{
    // A new row here also needs its IDS_ACCEL_ text in InstallSessionStrings; a default key is
    // optional and goes in DefaultKeys.
    static const OndixACC::SubContextDef group(IDS_CORVANE, {
        {IDS_ACCEL_REDEYE, "CRVN_REDEYE", ID_CRVN_REDEYE},
        {IDS_ACCEL_SPOT, "CRVN_SPOT", ID_CRVN_SPOT},
        {IDS_ACCEL_CROP, "CRVN_CROP", ID_CRVN_CROP},
        {IDS_ACCEL_UNDO, "CRVN_UNDO", ID_CRVN_UNDO},
        {IDS_ACCEL_REDO, "CRVN_REDO", ID_CRVN_REDO},
        {IDS_ACCEL_LOUPE, "CRVN_LOUPE", ID_CRVN_LOUPE},
        {IDS_ACCEL_SPLITH, "CRVN_SPLITH", ID_CRVN_SPLITH},
        {IDS_ACCEL_SPLITV, "CRVN_SPLITV", ID_CRVN_SPLITV},
        {IDS_ACCEL_TILEH, "CRVN_TILEH", ID_CRVN_TILEH},
        {IDS_ACCEL_TILEV, "CRVN_TILEV", ID_CRVN_TILEV},
        {IDS_ACCEL_ZOOMOUT, "CRVN_ZOOMOUT", ID_CRVN_ZOOMOUT},
        {IDS_ACCEL_ZOOMIN, "CRVN_ZOOMIN", ID_CRVN_ZOOMIN},
        {IDS_ACCEL_ZOOMTOFIT, "CRVN_ZOOMTOFIT", ID_CRVN_ZOOMTOFIT},
        {IDS_ACCEL_HISTOGRAM, "CRVN_HISTOGRAM", ID_CRVN_HISTOGRAM},
        {IDS_ACCEL_MASK, "CRVN_MASK", ID_CRVN_MASK},
    });
    return group;
}

} // namespace OndixCorvane
