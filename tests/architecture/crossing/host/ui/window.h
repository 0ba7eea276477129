#pragma once
#include "host/editing/edit.h"
