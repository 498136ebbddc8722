/*
 * Returns the library's name and version as a static string literal.
 */
#include "Alinex.h"

const char *AlinexVersion() { return "Alinex 1.0"; }
