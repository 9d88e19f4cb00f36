# Sourced by the benchmarks: a virtual display with a notification area, as on a desktop (without
# one the clock would also show its message that the icon has nowhere to go). Exports DISPLAY and
# sets `work`, a temporary folder. On exit it kills every process in `pids`, the notification area
# and the display, and removes `work`.
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
# Room for the clock's window (663 x 348 at 100 %) at 200 %, so that none of it is off the screen.
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
tray=""
pids=()
cleanup() {
  for p in "${pids[@]}" $tray; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
sleep 1

# lone_clock DIST: a copy of the program's folder, DIST, in $work/app, that runs on copies of its own
# of every library xclock does not use (Qt, its plugins and the translation the program loads, and
# everything they pull in, on X and on Wayland), and the same for xclock: copies of its own of the libraries the clock
# does not use (its toolkit). Pages are shared by file: a page of the system's libQt6Core is shared
# with every other Qt program on the machine, a page of this copy with none. What both use (the X
# and font libraries, the C and C++ runtimes) stays the system's, shared as on any X desktop. So
# each is measured as it is on a desktop where no other program uses its toolkit, whatever else
# runs here. Sets `lone` to the program, `lone_env` to the environment it runs in
# (`env "${lone_env[@]}" "$lone"`) and `xclock_env` to xclock's.
lone_clock() {
  local dist=$1 qt_plugins qt_translations clock_libs xclock_libs shared lib
  qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
  qt_translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
  cp -r "$dist" "$work/app"
  mkdir -p "$work/qt/lib" "$work/qt/translations" "$work/xclock/lib"
  cp -r "$qt_plugins" "$work/qt/plugins"
  cp "$qt_translations"/qtbase_bg.qm "$work/qt/translations/" 2>/dev/null || true
  printf '[Paths]\nPrefix=%s\nPlugins=plugins\nTranslations=translations\n' "$work/qt" > "$work/app/qt.conf"
  # "NAME PATH" of every library each loads.
  clock_libs=$({
    for lib in "$work/app/roundclock" "$work"/app/modules/*.so \
        "$work/qt/plugins"/{platforms/libqxcb.so,platforminputcontexts/*.so,xcbglintegrations/*.so,imageformats/*.so} \
        "$work/qt/plugins"/{platforms/libqwayland-*.so,wayland-shell-integration/*.so,wayland-decoration-client/*.so} \
        "$work/qt/plugins"/wayland-graphics-integration-client/*.so; do
      [ -f "$lib" ] && ldd "$lib"
    done
    # Qt's X plugin opens the cursor library itself, at run time.
    ldd "$(ldconfig -p | awk '$1 == "libXcursor.so.1" {print $NF; exit}')"
  } | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}' | sort -u)
  xclock_libs=$(ldd "$(command -v xclock)" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}' | sort -u)
  shared=$(comm -12 <(cut -d' ' -f1 <<<"$clock_libs") <(cut -d' ' -f1 <<<"$xclock_libs");
    printf '%s\n' libc.so.6 libm.so.6 libstdc++.so.6 libgcc_s.so.1)
  copy_own() {  # copy_own FOLDER: the libraries on standard input that are not shared
    local name path
    while read -r name path; do grep -qxF "$name" <<<"$shared" || cp "$(readlink -f "$path")" "$1/$name"; done
  }
  copy_own "$work/qt/lib" <<<"$clock_libs"
  copy_own "$work/xclock/lib" <<<"$xclock_libs"
  # A page just written stays dirty in the file cache until it is on the disk, and would count as
  # the program's dirty memory.
  find "$work/app" "$work/qt" "$work/xclock" -type f -exec sync {} +
  lone="$work/app/roundclock"
  mkdir -p -m 700 "$work/runtime"
  # A runtime folder of its own, so that the clock does not hand over to one the user runs.
  lone_env=(LD_LIBRARY_PATH="$work/qt/lib" XDG_RUNTIME_DIR="$work/runtime")
  xclock_env=(LD_LIBRARY_PATH="$work/xclock/lib")
}

# qt_mappers PID: "OWN SYSTEM", how many processes other than PID map the Qt core library PID maps
# (OWN: for a lone clock its copy, which must be none), and how many map the system's.
qt_mappers() {
  local own system others
  own=$(awk '$6 ~ /libQt6Core\.so/ {print $6; exit}' "/proc/$1/maps")
  system=$(readlink -f "$(ldconfig -p | awk '$1 == "libQt6Core.so.6" {print $NF; exit}')")
  # Processes come and go while their maps are read: grep's complaint about one gone is no answer.
  others=$({ grep -lsF -e "$own" /proc/[0-9]*/maps || true; } | grep -cvx "/proc/$1/maps" || true)
  if [ "$own" = "$system" ]; then echo "$others -"; else
    echo "$others $({ grep -lsF -e "$system" /proc/[0-9]*/maps || true; } | grep -c . || true)"; fi
}

# memory PID: "DIRTY CLEAN PSS RSS" in MB, from /proc/PID/smaps_rollup. Private dirty: pages only
# this process maps and has written (heap, images, the libraries' relocated data), the memory the
# machine gets back when it ends. Private clean: pages only it maps and never wrote, mostly code and
# read-only data of libraries no other process uses; the kernel may drop them and read them again
# from the file. PSS adds its share of the pages it shares; RSS counts every page it maps whole.
memory() {
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_Clean:/ {c = $2} /^Private_Dirty:/ {d = $2}
       END {printf "%.1f %.1f %.1f %.1f\n", d / 1024, c / 1024, p / 1024, r / 1024}' "/proc/$1/smaps_rollup"
}
