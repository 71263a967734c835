/*
 * Holds one process-wide flag, false until SetSysFileAccess changes it.
 */
#include "TSysFileAccess.h"

namespace {
bool Allowed = false;
}

bool SysFileAccess()
{
    return Allowed;
}

void SetSysFileAccess(bool allowed)
{
    Allowed = allowed;
}
