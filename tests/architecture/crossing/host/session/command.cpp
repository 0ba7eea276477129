#include "host/editing/edit.h"
#include "host/ui/window.h"
#include "host/uikit/kit.h"
