#!/bin/sh
# The source folders stand in layers: a file includes from its own folder and the layers below
# it, never from above, and no chain of includes comes back to where it started.
set -eu
src=$1/src
# Lowest first; folders on one line stand side by side and include nothing from each other.
layers="core
storage
entities rtf
adif entry
sheets
mailmerge award startup
job
cli ui"

cd "$src"
find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort |
    xargs grep -H -o '^#include "[a-z_0-9/]*\.h"' | sed 's/:#include "/ /; s/"$//' | awk -v layers="$layers" '
    BEGIN {
        n = split(layers, rows, "\n")
        for (i = 1; i <= n; ++i) {
            m = split(rows[i], names, " ")
            for (j = 1; j <= m; ++j) rank[names[j]] = i
        }
    }
    {
        from = $1; to = $2
        split(from, a, "/")
        if (to !~ /\//) to = a[1] "/" to  # "tform1.h" in src/ui names ui/tform1.h
        split(to, b, "/")
        if (!(a[1] in rank)) { print from ": folder " a[1] " has no layer"; bad = 1; next }
        if (!(b[1] in rank)) { print from ": includes " to ", from no layer"; bad = 1; next }
        if (a[1] != b[1] && rank[b[1]] >= rank[a[1]]) {
            print from ": includes " to ", which is not below " a[1]; bad = 1
        }
        # A header and its .cpp are one node of the include graph.
        sub(/\.cpp$/, ".h", from)
        if (from != to) { edges[from] = edges[from] " " to; nodes[from] = 1; nodes[to] = 1 }
    }
    function visit(node,    k, list, count) {
        if (state[node] == 2) return
        if (state[node] == 1) {
            if (!circle) print "include circle through " node
            circle = bad = 1
            return
        }
        state[node] = 1
        count = split(edges[node], list, " ")
        for (k = 1; k <= count; ++k) visit(list[k])
        state[node] = 2
    }
    END {
        for (node in nodes) visit(node)
        exit bad
    }'
