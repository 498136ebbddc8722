// Tunnel geometry model: everything in one include.
#ifndef MODEL_H
#define MODEL_H

#include "ChangeZone.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Records.h"
#include "Reduction.h"
#include "SRoad.h"
#include "Sect.h"
#include "SectDxf.h"
#include "SectExtent.h"
#include "SectOutline.h"
#include "SectSelect.h"
#include "StationTables.h"
#include "TSeg.h"

#endif
