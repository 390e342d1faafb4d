#!/usr/bin/env bash
# Installs what the benchmarks need, builds an optimised build of them in out/bench (VANTRO_BENCH),
# runs every benchmark under bench/ and prints one table: each figure, the peer it is set against, their
# ratio, the goal and whether it is met. The benchmarks' own output goes to out/bench/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
source tools/configure.sh
# ffplay (ffmpeg) and the mpg123 player are the playback peers; the terminal benchmark runs the
# program in tmux, the desktop ones under xvfb-run, the network one against ngircd.
vantro_install_missing "${vantro_build_packages[@]}" ffmpeg mpg123 tmux xvfb xauth ngircd

build=out/bench
logs=$build/logs
mkdir -p "$logs"
vantro_configure "$build" -DCMAKE_BUILD_TYPE=Release -DVANTRO_TESTS=OFF -DVANTRO_BENCH=ON \
  -DVANTRO_SANITIZE=OFF -DVANTRO_TSAN=OFF
targets=()
for source in bench/*.cpp; do targets+=("bench_$(basename "$source" .cpp)"); done
cmake --build "$build" --target "${targets[@]}"

# Arguments that keep each run short; a benchmark not named here runs with its defaults.
arguments_of() {
  case "$1" in
    bench_auto_rename) echo 5000 ;;
    bench_cd_playback) echo 20 ;;
    bench_desktop_idle) echo 20 ;;
    bench_idle_loop) echo 20 ;;
    bench_irc_round_trip) echo 20 10 ;;
    bench_paused_cpu) echo 10 ;;
    bench_playback_cpu) echo 20 ;;
    bench_playlist_fill) echo 20000 ;;
    bench_terminal_idle_cpu) echo 20 ;;
  esac
}

figures=$logs/figures.txt
: >"$figures"
for target in "${targets[@]}"; do
  echo "== $target" >&2
  # Word splitting of the arguments is wanted here.
  # shellcheck disable=SC2046
  # The desktop benchmarks get a virtual display of their own.
  runner=()
  case "$target" in bench_desktop_idle | bench_desktop_rename) runner=(xvfb-run -a) ;; esac
  if ! timeout 300 "${runner[@]}" "$build/bin/$target" $(arguments_of "$target") >"$logs/$target.txt" 2>&1; then
    echo "   $target failed; see $logs/$target.txt" >&2
  fi
  grep '^figure ' "$logs/$target.txt" >>"$figures" || true
done

# What each row shows: label | figure | peer figure | goal ("ratio<N" on figure / peer,
# "value<N" on the figure itself, "-" for none).
rows=(
  "playback CPU vs ffplay|playback_cpu|playback_cpu_ffplay|ratio<0.15"
  "playback CPU vs mpg123 -t (decoder alone)|playback_cpu|playback_cpu_mpg123|ratio<2"
  "CD image playback CPU vs MP3 playback|cd_playback_cpu|cd_playback_mp3_cpu|-"
  "idle, whole bot, nothing playing, matcher ticking|idle_cpu||value<0.01"
  "paused player|paused_cpu||value<0.5"
  "full-screen terminal, song playing, loop|terminal_idle_cpu||value<0.2"
  "full-screen terminal, song playing, all|terminal_playing_process_cpu||-"
  "idle desktop, a song paused, vs the line-mode terminal|desktop_paused_cpu|line_terminal_paused_cpu|value<0.05"
  "desktop resident memory vs the line-mode terminal|desktop_rss|line_terminal_rss|-"
  "playlist fill, 20,000 files, vs ls -f|playlist_fill|ls_f|ratio<1.5"
  "play search, no match|play_search_none||value<1"
  "play search, one match started|play_search_one||value<1"
  "play search, 10 matches listed|play_search_several||value<1"
  "FoldedSearch, 20,000 ASCII paths|folded_search_ascii||value<1"
  "FoldedSearch, 10 % accented paths|folded_search_accented||value<1"
  "FoldedSearch, accented query|folded_search_accented_query||value<1"
  "length read on load (5 min) vs decode|mp3_length_read|mp3_full_decode|-"
  "dispatch, a line that is no command|dispatch_plain||-"
  "dispatch, a command|dispatch_command||-"
  "dispatch, .font? with its reply|dispatch_font_query||-"
  "auto rename, 5,000 files|auto_rename||-"
  "auto rename on the desktop views, 20,000 files, vs model|desktop_auto_rename|desktop_auto_rename_model|-"
  "auto rename on the desktop, loop still at most|desktop_auto_rename_stall||-"
  "room matcher, a look at the people, 23 in the room|room_matcher_read||-"
  "room matcher, a tick finding nothing changed|room_matcher_tick_still||-"
  "room matcher, a tick after a new partial name|room_matcher_tick_partial||-"
  "room matcher, a tick after a join or a leave|room_matcher_tick_joined||-"
  "auto-ignore, a line, 100 trigger words|auto_ignore_line||-"
  "auto-ignore, axon, 10 MB of short words|auto_ignore_load_10mb_words||-"
  "auto-ignore, a line, those 2 M words|auto_ignore_line_10mb_words||-"
  "auto-ignore, axon, 10 MB unclosed quote|auto_ignore_load_10mb_quote||-"
  "flood, 1,000 lines/s for 60 s, lines handled per real s|flood_lines_per_second||-"
  "flood, CPU per room line|flood_cpu_per_line||-"
  "flood, resident memory at the end vs the start|flood_rss_end|flood_rss_start|ratio<1.1"
  "flood, a command's answer (virtual time)|flood_answer_virtual||-"
  "flood, a command's answer (real time)|flood_answer_real||-"
  "soak, 24 h of chains, 20,000 songs: announcements|soak_announcements||-"
  "soak, real time the day took|soak_real_seconds||-"
  "soak, resident memory at the end vs the start|soak_rss_end|soak_rss_start|ratio<1.1"
  "IRC command on loopback, line in channel to reply|irc_round_trip||value<5"
  "IRC command on loopback, typed to reply|irc_typed_to_reply||value<10"
  "IRC command typed while the channel talks 3 lines/s|irc_busy_channel_answer||value<1000"
  "IRC command typed during 1,000 channel lines/s|irc_flood_answer||value<1000"
  "IRC, 1,000 channel lines a second|irc_flood_cpu||value<50"
)

printf '%s\n' "${rows[@]}" | awk -F'|' -v figures="$figures" '
  BEGIN {
    while ((getline line < figures) > 0) {
      split(line, part, " ")
      value[part[2]] = part[3]
      unit[part[2]] = part[4]
    }
    format = "%-42s %20s %20s %9s %14s %4s\n"
    printf format, "figure", "value", "peer", "ratio", "goal", "met"
    printf format, "------", "-----", "----", "-----", "----", "---"
  }
  function shown(name) {
    return (name in value) ? sprintf("%.4g %s", value[name], unit[name]) : "n/a"
  }
  {
    label = $1; name = $2; peer = $3; goal = $4
    ratio = "-"
    if (peer != "" && (name in value) && (peer in value) && value[peer] > 0) {
      ratio = sprintf("%.3f", value[name] / value[peer])
    }
    met = "-"
    goalText = "-"
    if (goal ~ /^ratio</) {
      limit = substr(goal, 7)
      goalText = "ratio < " limit
      if (ratio != "-") met = (ratio + 0 < limit + 0) ? "yes" : "NO"
    } else if (goal ~ /^value</) {
      limit = substr(goal, 7)
      goalText = "< " limit " " ((name in unit) ? unit[name] : "")
      if (name in value) met = (value[name] + 0 < limit + 0) ? "yes" : "NO"
    }
    printf format, label, shown(name), (peer == "" ? "-" : shown(peer)), ratio, goalText, met
  }'
