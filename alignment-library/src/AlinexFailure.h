// The library's record of the failures it keeps from its caller (see AlinexSetFailureHook).
#ifndef ALINEX_FAILURE_H
#define ALINEX_FAILURE_H

// Inside a catch block: passes the exception being handled to the hook, with `where` it happened.
void AlinexQuietFailure(const char *where);

#endif
