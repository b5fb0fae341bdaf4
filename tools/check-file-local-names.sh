#!/usr/bin/env bash
# No two sources of a program keep the same file-local name: a batch of the
# unity build may hold both.
exec python3 "$(dirname "$0")/check-file-names.py" "$@"
