#pragma once
#include "tool/t.h"
