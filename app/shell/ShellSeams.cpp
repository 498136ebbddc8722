// The stand-ins of ShellSeams.h have all been replaced by their subsystems.
#include "ShellSeams.h"
