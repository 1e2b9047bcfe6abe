#include "diagnostics/log.h"
