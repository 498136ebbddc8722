/*
 * Passes caught exceptions to one replaceable, process-wide hook, or drops them when none is set.
 */
#include "AlinexFailure.h"

#include "Alinex.h"

#include <atomic>
#include <exception>

namespace {
std::atomic<AlinexFailureHook> failureHook{nullptr};
}

void AlinexSetFailureHook(AlinexFailureHook hook) { failureHook = hook; }

void AlinexQuietFailure(const char *where)
{
    const AlinexFailureHook hook = failureHook;
    if (!hook)
        return;
    try {
        // With no exception being handled, this rethrow would call std::terminate.
        throw;
    } catch (const std::exception &e) {
        hook(where, e.what());
    } catch (...) {
        hook(where, "unknown exception");
    }
}
