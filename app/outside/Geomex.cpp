#include "Geomex.h"
