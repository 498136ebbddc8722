#!/bin/sh
# Runs a test with a program folder of its own, removed afterwards.
home=$(mktemp -d "${TMPDIR:-/tmp}/gallerix-home.XXXXXX") || exit 1
GALLERIX_HOME="$home" "$@"
rc=$?
rm -rf "$home"
exit $rc
