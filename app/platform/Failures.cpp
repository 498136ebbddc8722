/*
 * Turns the exception being handled into text and passes it, with a place name, to a replaceable
 * hook held in one function-local static, or to standard error while that hook is empty.
 */
#include "Failures.h"

#include <cstdio>
#include <exception>

namespace {

TQuietFailureHook& Hook()
{
    static TQuietFailureHook hook;
    return hook;
}

} // namespace

std::string CurrentExceptionText()
{
    try {
        // Rethrowing is how the exception's type is recovered; std::rethrow_exception must not be
        // given a null pointer, hence the test.
        if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
    return "no exception";
}

void QuietFailure(const std::string& where) { ReportQuietFailure(where, CurrentExceptionText()); }

void ReportQuietFailure(const std::string& where, const std::string& what)
{
    if (Hook())
        Hook()(where, what);
    else
        std::fprintf(stderr, "gallerix: %s failed: %s\n", where.c_str(), what.c_str());
}

TQuietFailureHook SetQuietFailureHook(TQuietFailureHook hook)
{
    TQuietFailureHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}
