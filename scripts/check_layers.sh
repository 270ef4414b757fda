#!/usr/bin/env bash
# Fails, naming the file, when an include reaches past its layer: one written with "../", or one
# of a folder its layer may not see (the engine's own layers included). The build's include paths
# already keep a layer from the headers above it; this also covers what they cannot: a path
# relative to the including file, and the order of the engine's folders, which build as one
# library. Checks the source tree, or the tree given as the first argument.
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" || exit 1

# One layer a line: its folders, then ":" and the folders below it that it may include. A folder
# not listed here (tests/, bench/, tools/, fuzz/) may include any layer, but never with "../".
layers='
engine/core :
engine/json :
engine/tween : engine/core
engine/media : engine/core
engine/net : engine/core
engine/platform : engine/core engine/json
engine/ui : engine/core engine/tween
engine/services : engine/core engine/json engine/platform
engine/render : engine/core engine/media engine/platform engine/ui
shell/core shell/startup : engine
sdk : engine shell/core shell/startup
shell/manager shell/services shell/tourney shell/ui race menus : engine shell/core shell/startup sdk
app : engine shell race sdk menus
'

# Every quoted include, and every bracketed one of our own folders, as "file:line:text".
includes="$(grep -rnE --include='*.h' --include='*.cpp' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<(engine|shell|race|sdk|menus|app)/)' \
  engine shell race sdk menus app tests bench tools fuzz 2>/dev/null)"

printf '%s\n' "$includes" | awk -v layers="$layers" '
  function under(path, folder) { return path == folder || index(path, folder "/") == 1 }
  # The layer (line number in the table) a path belongs to: its longest listed folder.
  function layer_of(path,   i, best, bestlen) {
    best = 0; bestlen = 0
    for (i = 1; i <= nfolders; i++)
      if (under(path, folder[i]) && length(folder[i]) > bestlen) { best = folder_layer[i]; bestlen = length(folder[i]) }
    return best
  }
  function normalise(path,   n, parts, out, i, k) {
    n = split(path, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && k > 0) { k--; continue }
      out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
    return path
  }
  BEGIN {
    nlines = split(layers, rows, "\n"); nlayers = 0; nfolders = 0
    for (r = 1; r <= nlines; r++) {
      if (rows[r] !~ /:/) continue
      nlayers++
      split(rows[r], halves, ":")
      n = split(halves[1], own, " ")
      for (i = 1; i <= n; i++) { folder[++nfolders] = own[i]; folder_layer[nfolders] = nlayers }
      allowed[nlayers] = halves[2]
      ownlist[nlayers] = halves[1]
    }
    bad = 0
  }
  $0 == "" { next }
  {
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
    inc = rest; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*$/, "", inc)
    if (inc ~ /(^|\/)\.\.(\/|$)/) {
      printf "%s:%s: includes \"%s\": an include written with \"../\" reaches past its layer\n", file, lineno, inc
      bad = 1; next
    }
    # A quoted path not of our folders is looked up beside the including file first.
    if (inc !~ /^(engine|shell|race|sdk|menus|app|tests|bench)\//) {
      dir = file; sub(/\/[^\/]*$/, "", dir); inc = normalise(dir "/" inc)
    }
    from = layer_of(file); to = layer_of(inc)
    if (from == 0 || to == 0 || from == to) next
    n = split(allowed[from], may, " "); ok = 0
    for (i = 1; i <= n; i++) if (under(inc, may[i])) ok = 1
    if (!ok) {
      gsub(/^ +| +$/, "", ownlist[from]); gsub(/^ +| +$/, "", allowed[from])
      printf "%s:%s: includes \"%s\": %s may include only its own folders%s\n", file, lineno, inc,
             ownlist[from], allowed[from] == "" ? "" : " and " allowed[from]
      bad = 1
    }
  }
  END { exit bad }
'
rc=$?
if [ $rc = 0 ]; then echo "== layers: every include stays within its layer"; else echo "== layers: FAILED"; fi
exit $rc
