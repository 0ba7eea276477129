// Closes the cycle tool -> display -> view -> tool.
#include "display/d.h"
#include "shell/s.h"
