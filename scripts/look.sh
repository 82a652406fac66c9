#!/usr/bin/env bash
# Look at the program as a person does: start it under Xvfb on a small sample base, open the main
# windows by their shortcuts, and save a screenshot of each (PNG files you can open and look at).
#   scripts/look.sh [BUILD_DIR] [OUT_DIR]     (from the project root; BUILD_DIR default build/release)
# Extend the list of steps below when you build a window; each step is: keys to press, a name.
set -u
build=${1:-build/release}; out=${2:-$(mktemp -d /tmp/velarin-look.XXXX)}
prog=$(find "$build" -maxdepth 2 -type f -name velarin -perm -u+x | head -n 1)
cli=$(find "$build" -maxdepth 2 -type f -name velarin-cli -perm -u+x | head -n 1)
[ -n "$prog" ] && [ -n "$cli" ] || { echo "no velarin / velarin-cli under $build: build first"; exit 2; }
missing=(); for t in Xvfb:xvfb xdotool:xdotool import:imagemagick; do command -v "${t%%:*}" >/dev/null || missing+=("${t#*:}"); done
[ ${#missing[@]} = 0 ] || apt-get install -y "${missing[@]}" >/dev/null 2>&1 || { apt-get update >/dev/null 2>&1; apt-get install -y "${missing[@]}" >/dev/null 2>&1; }
prog=$(readlink -f "$prog"); cli=$(readlink -f "$cli"); mkdir -p "$out"; out=$(readlink -f "$out")
home=$(mktemp -d /tmp/velarin-look-home.XXXX)
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state XDG_DATA_HOME=$home/.local/share
# With VELARIN_LOOK_PG (a libpq connection string to an administrator's database), the sample base
# lives in a database of its own on that server, as a team's base does.
db=; if [ -n "${VELARIN_LOOK_PG:-}" ]; then
  db=look_$$; psql "$VELARIN_LOOK_PG" -qc "DROP DATABASE IF EXISTS $db" -c "CREATE DATABASE $db" || exit 1
  mkdir -p "$HOME/Velarin"; printf '[Données]\nConnect=%s dbname=%s\n' "$VELARIN_LOOK_PG" "$db" >"$HOME/Velarin/IDEES.ini"
fi
"$cli" create "$HOME/Velarin" >/dev/null
for t in "Voyage à Lyon|Le TGV part de PARIS à 8 h pour LYON ; le CNRS y tient un colloque." \
         "Économie d'énergie|Les ÉTUDES de l'INSERM sur l'été 2024 montrent une baisse." \
         "Plan de l'ouvrage|Introduction, développement et conclusion du LIVRE." \
         "Noël à Grenoble|La fête de NOËL à GRENOBLE, avec le CNRS et l'INSERM."; do
  "$cli" add "$HOME/Velarin" --title "${t%%|*}" --text "${t#*|}" >/dev/null
done
"$cli" backup "$HOME/Velarin" >/dev/null
disp=:$((40 + RANDOM % 20)); Xvfb $disp -screen 0 1400x900x24 >/dev/null 2>&1 & xpid=$!
sleep 1; export DISPLAY=$disp
dbus-run-session -- "$prog" >"$out/program.log" 2>&1 & pid=$!
dropdb() { [ -z "$db" ] || psql "$VELARIN_LOOK_PG" -qc "DROP DATABASE IF EXISTS $db WITH (FORCE)"; }
trap 'kill $pid $xpid 2>/dev/null; rm -rf "$home"; dropdb' EXIT
# shot NAME [TITLE-PATTERN]: the whole screen, and the window whose title matches, alone
shot() {
  sleep 1.5; import -window root "$out/$1.png"; echo "$out/$1.png"
  [ -n "${2:-}" ] || return 0
  local id; id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | tail -n 1)
  if [ -n "$id" ]; then import -window "$id" "$out/$1-alone.png"; echo "$out/$1-alone.png"; else echo "no window titled like «$2»"; fi
}
w=$(timeout 20 xdotool search --sync --onlyvisible --name "Désigner le répertoire" | head -n 1)
[ -n "$w" ] || { echo "the base chooser did not appear; see $out/program.log"; exit 1; }
shot 00-base-chooser
xdotool windowfocus --sync "$w" 2>/dev/null; xdotool key Return
m=$(timeout 20 xdotool search --sync --onlyvisible --name " - Velarin" | head -n 1)
[ -n "$m" ] || { echo "the main window did not appear; see $out/program.log"; exit 1; }
shot 01-main-window " - Velarin"
steps=("ctrl+e|02-keys-window|^Clefs" "ctrl+l|03-idea-list|Recherches et liste" "ctrl+p|04-plan-window|\\.pln"
       "ctrl+f|05-reference-window|^Référence")
for s in "${steps[@]}"; do
  # no window manager here: a click in the main window's text (away from the windows opened at the
  # top left) gives it the keyboard
  xdotool windowfocus --sync "$m" 2>/dev/null; xdotool mousemove 900 600 click 1; sleep 0.3
  IFS='|' read -r keys name title <<<"$s"
  xdotool key "$keys"; shot "$name" "$title"
done
# Windows opened from other windows, and modal dialogs (closed with Escape after their picture).
# from WINDOW-TITLE, keys, name, title
from() {
  local id; id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
  [ -n "$id" ] || { echo "no window titled like «$1» to start from"; return 0; }
  xdotool windowraise "$id" 2>/dev/null; xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool mousemove --window "$id" 200 150 click 1; sleep 0.3
  xdotool key "$2"; shot "$3" "$4"
}
from "^Référence" ctrl+l 06-reference-search "^Référence: Recherche"
from "Recherches et liste" ctrl+c 07-sql-editor "Editeur de requête SQL"; xdotool key Escape; sleep 0.5
from " - Velarin" ctrl+F12 08-send-to "^Envoyer à"; xdotool key Escape; sleep 0.5
from " - Velarin" ctrl+shift+F12 09-print-error "^Velarin$"; xdotool key Return; sleep 0.5
# Menu entries without a shortcut: KEYS pressed one after the other in the main window.
# keyseq KEYS name title
keyseq() {
  xdotool windowfocus --sync "$m" 2>/dev/null; xdotool mousemove 900 600 click 1; sleep 0.3
  for k in $1; do xdotool key "$k"; sleep 0.2; done; shot "$2" "$3"
}
keyseq "alt+i c" 10-printer-setup "imprimante"; xdotool key Escape; sleep 0.5
# counted from the bottom of "&Idée": "&Quitter Velarin", "Montrer serveur DDE", the two sends,
# "Restaurer une sauvegarde...", "Editer la configuration... "
keyseq "alt+i Up Up Return" 11-dde-server "Serveur DDE"
keyseq "alt+i Up Up Up Up Up Up Return" 12-config-editor "^Editeur de configuration"; xdotool key Escape; sleep 0.5
keyseq "alt+i Up Up Up Up Up Return" 18-restore-backup "^Restaurer une sauvegarde"; xdotool key Escape; sleep 0.5
keyseq "alt+question f" 13-technical-info "^Informations"; xdotool key Escape; sleep 0.5
keyseq "F1" 14-help-main-window "^Aide de Velarin"
keyseq "alt+question r" 15-help-search "^Aide de Velarin"
keyseq "alt+o" 16-object-menu " - Velarin"; xdotool key Escape; sleep 0.5
from " - Velarin" shift+F8 17-export-question "^Velarin$"; xdotool key Escape; sleep 0.5
kill -0 $pid 2>/dev/null || echo "the program ended during the walk; see $out/program.log"
echo "screenshots in $out"
