#pragma once
#include "view/v.h"
