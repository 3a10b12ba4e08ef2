// Stage plan operations and panels not built yet: they do nothing and return the neutral value.
#include "plan/plan.h"
#include "plan/panels.h"
