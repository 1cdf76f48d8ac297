#!/usr/bin/env bash
# Runs store-faults.exe under Wine: saves that meet a file another program
# holds open leave nothing behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
wine_run "$1" 2>/dev/null | tr -d '\r'
