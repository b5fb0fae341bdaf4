# Sourced by the scripts of tests/extra that run several checks and report
# each failure before they end: check_failed WHY says why a check failed and
# lets the script go on; $failed is then 1, and the script ends with it.
failed=0
check_failed() { echo "$1"; failed=1; }
