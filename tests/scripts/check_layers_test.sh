#!/usr/bin/env bash
# The layer check on small trees of one file each: it must fail on what reaches past a layer,
# naming the file, and pass what a layer may include.
set -uo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check_layers.sh"
failed=0

# expected result | file | its include line
cases='
fail|engine/core/a.h|#include "../platform/paths.h"
fail|tests/engine/a.cpp|#include "../../engine/core/world.h"
fail|engine/platform/a.cpp|#include "engine/ui/canvas.h"
fail|engine/core/a.h|#include "engine/json/json.h"
fail|engine/render/a.h|#include "engine/services/service.h"
fail|engine/tween/a.h|  #  include <engine/media/clip.h>
fail|shell/core/a.h|#include <race/data/level_data.h>
fail|shell/startup/a.cpp|#include "shell/manager/game_manager.h"
fail|race/a.cpp|#include "app/app.h"
fail|sdk/tourney/ui/a.cpp|#include "shell/manager/game_manager.h"
fail|sdk/leaderboard/a.h|#include "menus/home/main_screen.h"
fail|sdk/tourney/a.cpp|#include "shell/tourney/tourney_manager.h"
pass|engine/ui/a.h|#include "engine/tween/tween.h"
pass|engine/render/window/a.cpp|#include "engine/ui/canvas.h"
pass|engine/json/a.cpp|#include "a.h"
pass|shell/startup/a.cpp|#include "shell/core/singleton.h"
pass|menus/home/a.cpp|#include "race/session/game_play.h"
pass|sdk/tourney/a.cpp|#include "shell/core/singleton.h"
pass|shell/tourney/a.cpp|#include "sdk/tourney/connector/korul_sdk_event.h"
pass|app/a.cpp|#include "menus/home/main_screen.h"
pass|tests/race/a.cpp|#include "app/app.h"
'

while IFS='|' read -r want file line; do
  [ -z "$want" ] && continue
  tree="$(mktemp -d)"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  out="$("$check" "$tree" 2>&1)"; rc=$?
  rm -rf "$tree"
  if [ "$want" = fail ] && { [ $rc = 0 ] || ! grep -q "^$file:1:" <<<"$out"; }; then
    echo "expected a failure naming $file for: $line"; echo "$out"; failed=1
  elif [ "$want" = pass ] && [ $rc != 0 ]; then
    echo "expected $file to pass with: $line"; echo "$out"; failed=1
  fi
done <<<"$cases"
exit $failed
