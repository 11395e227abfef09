#pragma once

#include "core/db/Guid.h"

#include <QString>

// Values loaded once at start-up and read by many windows; set again by the windows that change
// them (general settings, login).
struct ProgramGlobals
{
    QString serverName;
    QString pictureFolder;
    int autoPublicPrices = 0;
    int purchasePriceFollowsLast = 0;
    int tablesCount = 0;
    int repairDeliveryDays = 0;
    QString winingsAccountGuid = Guid::Null;
    QString address;
    QString address2;
    QString botm;
    QString botm1;
    QString currentUserGuid;
};
