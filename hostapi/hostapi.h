// Everything a module and the host share.
#pragma once

#include "hostapi/adm_suites.h"
#include "hostapi/ai_suites.h"
#include "hostapi/ate_suites.h"
#include "hostapi/catalog.h"
#include "hostapi/messages.h"
#include "hostapi/sp_suites.h"
#include "hostapi/suite.h"
#include "hostapi/types.h"
