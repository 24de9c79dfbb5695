#!/usr/bin/env bash
# A seed plays the same game in the browser's WebAssembly as on the desktop: the bot's summary of
# a short run (games, scores, levels, diamonds, events) is the same line from both builds.
# same_seed.sh DESKTOP_BINARY WEB_AUTOPLAY_JS
set -uo pipefail
desktop="$1"
web="$2"
failed=0
# games seed skill: a tutorial and revives at low skill, long levels at full skill, the shortest games.
for run in "3 1 30" "1 5 100" "4 9 0"; do
  read -r games seed skill <<<"$run"
  a="$("$desktop" --headless --autoplay --games "$games" --seed "$seed" --skill "$skill" \
        --set time_server=http://127.0.0.1:9 2>/dev/null)"
  b="$(node --no-experimental-fetch "$web" "$games" "$seed" "$skill" 2>/dev/null)"
  if [[ "$a" != \{\"games\":$games,* ]]; then
    echo "FAIL games $games seed $seed skill $skill: no summary from the desktop: '$a'"
    failed=1
  elif [ "$a" != "$b" ]; then
    echo "FAIL games $games seed $seed skill $skill:"
    echo "  desktop: $a"
    echo "  web:     $b"
    failed=1
  else
    echo "ok   games $games seed $seed skill $skill: $a"
  fi
done
exit $failed
