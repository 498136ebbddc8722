// Failures the program records without showing them. Where a handler keeps a
// failure from the user on purpose (a drawing routine must not stop a redraw,
// a mouse message must not stop the mouse), the failure is still recorded: on
// standard error in the running program, and through a hook that the tests
// turn into a test failure, so that nothing fails unseen.
#ifndef PLATFORM_FAILURES_H
#define PLATFORM_FAILURES_H

#include <functional>
#include <string>

// Inside a catch block: the text of the exception being handled ("unknown
// exception" for one that is no std::exception).
std::string CurrentExceptionText();

// Inside a catch block: records the exception being handled as a quiet failure
// of `where` (the handler's or routine's name).
void QuietFailure(const std::string& where);
// Records a quiet failure whose text is already known (a library's own report).
void ReportQuietFailure(const std::string& where, const std::string& what);

using TQuietFailureHook = std::function<void(const std::string& where, const std::string& what)>;
// Installs the hook and returns the one it replaces. Without a hook a quiet
// failure is written to standard error.
TQuietFailureHook SetQuietFailureHook(TQuietFailureHook hook);

#endif
