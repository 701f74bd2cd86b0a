#!/usr/bin/env bash
# The layering check on a copy of the sources: the tree as it is passes; an
# include that goes against the folders' order fails and is named.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

copy_tree() {
    rm -rf "$work/tree" && mkdir -p "$work/tree/tools"
    cp "$top/tools/check_layering.sh" "$work/tree/tools/"
    local dirs=() d
    for d in protocol records config analysis common serial results export report history trend fleet maintenance \
        firmware app tools docs/screenshots; do
        [ -d "$top/$d" ] && dirs+=("$d")
    done
    (cd "$top" && find "${dirs[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 \
        | xargs -0 cp --parents -t "$work/tree")
}

# name, file to plant in, the line, what the check must say
expect_refused() {
    local name=$1 file=$2 line=$3 says=$4 out
    copy_tree
    printf '%s\n' "$line" >>"$work/tree/$file"
    if out=$(bash "$work/tree/tools/check_layering.sh" 2>&1); then
        echo "FAIL $name: the check passed"; status=1
    elif ! grep -qF "$says" <<<"$out"; then
        echo "FAIL $name: the check did not say \"$says\":"; echo "$out"; status=1
    else
        echo "ok   $name"
    fi
}

copy_tree
if out=$(bash "$work/tree/tools/check_layering.sh" 2>&1); then
    echo "ok   the tree as it is"
else
    echo "FAIL the tree as it is:"; echo "$out"; status=1
fi
first_history=$(cd "$work/tree" && ls history/*.cpp | head -n1)
expect_refused "history uses the fleet" "$first_history" '#include "fleet/outbox.h"' "history/ may not include fleet/"
expect_refused "a reader uses the panel" records/xmlwriter.cpp '#include "results/resultspanel.h"' \
    "records/ may not include results/"
expect_refused "the link uses the window" serial/instrumentlink.cpp '#include "app/mainwindow.h"' \
    "serial/ may not include app/"
expect_refused "the history uses the transformer's file" "$first_history" '#include "trend/trenddialog.h"' \
    "history/ may not include trend/"
expect_refused "the transformer's file uses the fleet" trend/trenddialog.cpp '#include "fleet/outbox.h"' \
    "trend/ may not include fleet/"
exit $status
