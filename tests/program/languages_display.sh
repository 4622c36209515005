#!/usr/bin/env bash
# Every written language as a player meets it on a first start, on a private Xvfb screen: the game
# starts with no language setting and the system's LANG, detects the language and keeps it, and
# then one game per language goes through the screens listed below, the first wave with its
# chapter and wave titles and its tips included. The log must show the detection, the stored
# choice, and the language's own tips and titles in the game's order; each screen is kept as
# build/test-output/<iso>/<screen>.png. The languages run side by side, four at a time, each game
# on an X server of its own (the script runs itself once per language, named as its second
# argument).
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
only="${2:-}"

# The languages: iso code, LANG, the language's index as stored, and the words of its chapter
# title, of two tips, of the wave number and of the first wave's own title, as the log must show
# them.
languages=(
    "fr|fr_FR.UTF-8|1|Chapitre 1|pour vous déplacer.|pour ouvrir le feu.|Vague 1|La basse-cour arrive"
    "de|de_DE.UTF-8|2|Kapitel 1|) herum.|um das Feuer zu eröffnen.|Welle 1|Der Schwarm kommt"
    "it|it_IT.UTF-8|3|Capitolo 1|per volare.|per aprire il fuoco.|Attacco 1|Arriva lo stormo"
    "es|es_ES.UTF-8|4|Capítulo 1|para volar.|para abrir fuego.|Ataque 1|Llega la bandada"
    "ru|ru_RU.UTF-8|5|Часть 1|чтобы летать.|чтобы открыть огонь.|Налёт 1|Стая прибывает"
    "ro|ro_RO.UTF-8|8|Capitolul 1|ca să zbori.|ca să deschizi focul.|Valul 1|Soseşte stolul"
    "pt|pt_PT.UTF-8|9|Capítulo 1|para voar.|para abrir fogo.|Corrida 1|Chega o bando"
    "pl|pl_PL.UTF-8|10|Rozdział 1|aby latać.|aby otworzyć ogień.|Fala 1|Nadlatuje stado"
    "el|el_GR.UTF-8|7|Κεφάλαιο 1|Πέτα με το ποντίκι ή το πληκτρολόγιο (|για να ανοίξεις πυρ.|Κύμα 1|Έρχεται το κοπάδι"
    # Hebrew as stored, left to right as drawn: the tips' ends stand at their left.
    "he|he_IL.UTF-8|6|1 קרפ|.סוטל ידכ|.שאב חותפל ידכ|1 לג|העיגמ הקהלה"
)

# The screens to photograph, in the order one game reaches them. A screen that later work adds
# joins this list with a step of the same name (reach_<screen>) that opens it from the one before
# and leaves it shown; every step ends with its picture, taken after it unless the step took it
# itself (a title that shows for a moment) and set $pictured.
screens=(name-entry main-menu players high-scores chooser solo-menu chapter-title wave-title paused chooser-again
         quit-question)

# The game's window as start_menus opens it, once loaded (keys before the loader's end would be lost).
start_language_game() { start_menus "$1"; }
# Fire closes the logo and then the opening titles; the first start asks for a name.
reach_name-entry() { skip_titles; on_top ContextNameEntry "$iso: the name entry"; }
reach_main-menu() {
    for key in a n n Return; do hold_key "$key"; sleep 0.1; done
    wait_screen menu 10 || fail "$iso: the main menu did not come up"
    xdotool mousemove --window "$win" 600 120; sleep 0.3
}
# The greeting over the main menu opens the list of players; Escape closes it.
reach_players() { click_at 400 222; on_top ContextPlayers "$iso: the list of players"; }
back_to_main_menu() {
    hold_key Escape
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    wait_screen menu 10 || fail "$iso: Escape did not bring the main menu back from $1"
}
reach_high-scores() {
    back_to_main_menu players
    click_at 400 340
    wait_screen page 5 || fail "$iso: the high scores did not open"
}
reach_chooser() { back_to_main_menu high-scores; click_at 400 290; on_top ContextStartGame "$iso: the chooser"; }
# Right to left the forward button stands at the bottom left.
forward_x() { if [ "$iso" = he ]; then echo 95; else echo 705; fi; }
reach_solo-menu() { click_at "$(forward_x)" 440; on_top ContextVaza "$iso: the solo menu"; }
# The chapter's and the first wave's titles, each logged as "Message 1 for ..." as it comes, stand
# between the playfield's top and the ship: one watcher, started before the game starts, keeps each
# while it stands whole.
reach_chapter-title() {
    local before white watcher
    before="$(log_count "$game_log" "Message 1 for")"
    shot_text 0 100 800 230 40 "Message 1 for" $((before + 1)) "$iso/chapter-title" "$iso/wave-title" \
        > "$work/$iso-titles.txt" &
    watcher=$!
    click_at "$(forward_x)" 440
    wait_log "$game_log" "${top_line}ContextNetManager" 20 || fail "$iso: the game did not start"
    xdotool mousemove --window "$win" 400 400
    wait "$watcher"
    white="$(cat "$work/$iso-titles.txt")"
    read -r chapter_white wave_white <<< "$white"
    [ "${chapter_white:-0}" -ge 1000 ] || fail "$iso: the chapter title did not show ($white white pixels)"
    pictured=1
}
reach_wave-title() {
    [ "${wave_white:-0}" -ge 1000 ] || fail "$iso: the wave title did not show ($chapter_white $wave_white white pixels)"
    pictured=1
}
# The wave's flock comes after its titles; Escape then pauses the game.
reach_paused() {
    wait_log_count "$game_log" "Wave 0 (WaveClassicFlag) created" 2 30 || fail "$iso: the first wave did not begin"
    local paused; paused="$(log_count "$game_log" "$paused_line")"
    hold_key Escape
    wait_log_count "$game_log" "$paused_line" $((paused + 1)) 20 || fail "$iso: Escape did not pause the game"
    sleep 0.5
}
reach_chooser-again() { click_at 400 240; on_top ContextStartGame "$iso: the chooser after the game"; }
# Escape on the main menu asks before the game ends.
reach_quit-question() { back_to_main_menu the-game; hold_key Escape; on_top DialogScreen "$iso: the quit question"; }

# One language in this run: its game through every screen, then its log read.
run_language() {
    local entry="$1" iso lang index chapter fly fire wave title stored log
    IFS='|' read -r iso lang index chapter fly fire wave title <<< "$entry"
    mkdir -p "$shots/$iso"
    LANG="$lang" start_language_game "$iso"
    for screen in "${screens[@]}"; do
        pictured=""
        "reach_$screen"
        kill -0 "$game_pid" 2>/dev/null || fail "$iso: the game ended on the way to $screen"
        [ -n "$pictured" ] || shot "$iso/$screen" > /dev/null
    done
    # YES ends the game.
    xdotool mousemove --window "$win" 400 5; sleep 0.3
    yes_to_quit "$(log_of "$iso")" "$game_pid" hold_key
    wait_exit 20
    [ "$exit_status" = 0 ] || fail "$iso: exit status $exit_status"
    log="$(log_of "$iso")"
    cp "$log" "$shots/$iso/game.log" 2>/dev/null
    in_order "$iso" "loadStuff(): Multilanguage mode (-2)." "Trying to autodetect system language '$iso'..." \
        "Found match." || fail "$iso: the language was not detected from LANG=$lang"
    stored="$(grep -a '^defaultLanguage=' "$work/$iso/home/$user_dir/KR7Vindledemo.cfg" | tail -1 | cut -d= -f2 | tr -d '\r')"
    [ "$stored" = "$index" ] || fail "$iso: stored language '$stored', not $index"
    in_order "$iso" "$fly" "Message 1 for 3.0 s: $chapter" "$fire" "Message 1 for 3.0 s: $wave" \
        "Message 2 for 3.0 s: $title" || fail "$iso: no tips and titles in $iso before the first wave (see $iso/game.log)"
}

if [ -n "$only" ]; then
    for entry in "${languages[@]}"; do
        [ "${entry%%|*}" = "$only" ] && { run_language "$entry"; echo "PASS: $only"; exit 0; }
    done
    fail "no language '$only'"
fi
# Every language in a run of its own, four at a time; a run's output is kept beside its pictures.
declare -A runs=()
failed=""
finish_one() {
    local iso
    wait -n 2>/dev/null
    for iso in "${!runs[@]}"; do
        kill -0 "${runs[$iso]}" 2>/dev/null && continue
        wait "${runs[$iso]}" || failed="$failed $iso"
        unset "runs[$iso]"
    done
}
for entry in "${languages[@]}"; do
    iso="${entry%%|*}"
    mkdir -p "$shots/$iso"
    while [ "${#runs[@]}" -ge 4 ]; do finish_one; done
    env -u QEL_TEST_XVFB bash "$0" "$bin" "$iso" > "$shots/$iso/run.txt" 2>&1 &
    runs[$iso]=$!
done
while [ "${#runs[@]}" -gt 0 ]; do finish_one; done
for iso in $failed; do echo "--- $iso"; tail -5 "$shots/$iso/run.txt"; done
[ -z "$failed" ] || fail "languages that failed:$failed"
echo "PASS: languages_display"
