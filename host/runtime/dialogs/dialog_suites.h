#pragma once
// The dialog manager's suite tables as the module sees them.

#include "hostapi/adm_suites.h"

namespace gw::dialogs {

const ADMDialogSuite& dialogSuite();
const ADMItemSuite& itemSuite();
const ADMListSuite& listSuite();
const ADMEntrySuite& entrySuite();
const ADMIconSuite& iconSuite();
const ADMDrawerSuite& drawerSuite();
const ADMNotifierSuite& notifierSuite();

} // namespace gw::dialogs
