# The run folder's choice and refresh, and the line said after the quit: sourced by ./run
# (and by its tests).

# Prints the run folder: $OMBRELUX_HOME, else ~/ombrelux where it already holds a run folder
# (an existing user's show stays where it is), else ${XDG_DATA_HOME:-~/.local/share}/ombrelux.
# Fails with a message on stderr when that folder is the source tree SOURCE or inside it: the
# clone's own name is often ~/ombrelux, and a `git clean -fdx` there would delete the show.
choose_run_folder() {
  local source=$1 home kept=""
  if [ -n "${OMBRELUX_HOME:-}" ]; then
    home=$OMBRELUX_HOME
  elif [ -x "$HOME/ombrelux/ombrelux" ] && [ -d "$HOME/ombrelux/user" ]; then
    home=$HOME/ombrelux
    kept=1
  else
    home=${XDG_DATA_HOME:-$HOME/.local/share}/ombrelux
  fi
  local real_home real_source
  real_home=$(realpath -m -- "$home")
  real_source=$(realpath -m -- "$source")
  if [ "$real_home" = "$real_source" ] || [ "${real_home#"$real_source"/}" != "$real_home" ]; then
    {
      echo "The run folder $real_home is inside the source tree $real_source:"
      echo "its shows and settings would sit among the sources (a git clean deletes them)."
      echo "Set OMBRELUX_HOME to a folder outside it, for example"
      echo "  OMBRELUX_HOME=${XDG_DATA_HOME:-$HOME/.local/share}/ombrelux ./run"
      if [ -d "$real_home/saves" ]; then
        echo "and copy the show and settings there first: cp -r $real_home/saves $real_home/user DEST/"
      fi
    } >&2
    return 1
  fi
  if [ -n "$kept" ] && [ ! -e "$home/.run_folder_kept" ]; then
    echo "The run folder stays $home, where your show already is; a new installation would use" \
         "${XDG_DATA_HOME:-$HOME/.local/share}/ombrelux (set OMBRELUX_HOME to choose)." >&2
    : >"$home/.run_folder_kept" 2>/dev/null || true
  fi
  printf '%s\n' "$home"
}

# True for a file the build makes: an executable or a module (ELF).
is_program_file() {
  [ -f "$1" ] && [ "$(head -c 4 -- "$1" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ]
}

# The folders whose files the program ships and the user does not edit: the help pages, the
# fonts, the pictures, the gel lists. A rebuild brings their new versions where the user has not
# changed them. The settings (user/), the shows (saves/), audio/, plans/ and the exports are
# the user's: only what is missing there is added.
SHIPPED_FOLDERS="doc Fonts gfx ressources utils"
# The list of the shipped files as they were put into the run folder, "SHA256  path": a file
# whose checksum is still the one listed was not changed by the user.
SHIPPED_LIST=.shipped_files

is_shipped_path() {
  local top=${1%%/*} f
  for f in $SHIPPED_FOLDERS; do [ "$top" = "$f" ] && [ "$1" != "$top" ] && return 0; done
  return 1
}

sha256_of() { sha256sum -- "$1" 2>/dev/null | cut -d' ' -f1; }

# True when FILE is a version of data/REL that the source tree SOURCE has shipped before (its git
# history): a run folder made before the list existed has earlier files the user did not change.
shipped_before() {
  local source=$1 rel=$2 file=$3 blob
  [ -n "$source" ] && command -v git >/dev/null 2>&1 || return 1
  blob=$(git -C "$source" hash-object -- "$file" 2>/dev/null) || return 1
  git -C "$source" log --no-abbrev --format= --raw -- "data/$rel" 2>/dev/null |
    awk -v b="$blob" '$4 == b { found = 1 } END { exit !found }'
}

# Brings the run folder DEST up to the build's run folder SRC: every program file is replaced
# (a module and the console of two builds never meet); a shipped file (SHIPPED_FOLDERS) is
# replaced by the build's where the user has not changed it since it was put there; every other
# file is added where it is missing (the settings, shows, audio, plans and the user's files
# already there are kept). SOURCE, the source tree, tells the earlier versions of a shipped file
# in a run folder that has no list yet. A file is written beside its place and renamed over it,
# so a console still running from DEST keeps the file it mapped.
refresh_run_folder() {
  local src=$1 dest=$2 source=${3:-} rel sum mine line
  [ -d "$src" ] || { echo "No run folder built in $src" >&2; return 1; }
  mkdir -p -- "$dest" || return 1
  local -A listed=()
  if [ -f "$dest/$SHIPPED_LIST" ]; then
    while IFS= read -r line; do
      [ "${#line}" -gt 66 ] && listed[${line:66}]=${line:0:64}
    done <"$dest/$SHIPPED_LIST"
  fi
  local list=()
  while IFS= read -r -d '' rel; do
    rel=${rel#./}
    if [ -d "$src/$rel" ]; then
      mkdir -p -- "$dest/$rel" || return 1
    elif is_program_file "$src/$rel"; then
      cp -p -- "$src/$rel" "$dest/$rel.new" && mv -f -- "$dest/$rel.new" "$dest/$rel" || return 1
    elif [ "$rel" = log_file.txt ]; then
      : # the build's own log, not a shipped file
    elif is_shipped_path "$rel"; then
      sum=$(sha256_of "$src/$rel")
      if [ ! -e "$dest/$rel" ] && [ ! -L "$dest/$rel" ]; then
        cp -p -- "$src/$rel" "$dest/$rel" || return 1
        list+=("$sum  $rel")
      elif [ -L "$dest/$rel" ] || [ ! -f "$dest/$rel" ]; then
        : # the user's link or folder in its place
      else
        mine=$(sha256_of "$dest/$rel")
        if [ "$mine" = "$sum" ]; then
          list+=("$sum  $rel")
        elif [ "$mine" = "${listed[$rel]:-}" ] || { [ -z "${listed[$rel]:-}" ] && shipped_before "$source" "$rel" "$dest/$rel"; }; then
          cp -p -- "$src/$rel" "$dest/$rel.new" && mv -f -- "$dest/$rel.new" "$dest/$rel" || return 1
          echo "Updated $rel in the run folder"
          list+=("$sum  $rel")
        else
          echo "Kept $rel, which you changed in the run folder: the new one is $src/$rel"
          [ -n "${listed[$rel]:-}" ] && list+=("${listed[$rel]}  $rel")
        fi
      fi
    elif [ ! -e "$dest/$rel" ] && [ ! -L "$dest/$rel" ]; then
      cp -p -- "$src/$rel" "$dest/$rel" || return 1
    fi
  done < <(cd "$src" && find . -mindepth 1 -print0)
  { [ ${#list[@]} -eq 0 ] || printf '%s\n' "${list[@]}"; } >"$dest/$SHIPPED_LIST.new" &&
    mv -f -- "$dest/$SHIPPED_LIST.new" "$dest/$SHIPPED_LIST" || return 1
}

# One line once the console has ended, from its exit STATUS and the lines its quit wrote to the
# log of the run folder HOME after OFFSET (the log's size before the start): whether the show
# was saved. The quit's progress lines are the console's own ("Saving Show" ... "Saving Setup
# Conf", "NOT SAVED: see log_file.txt" when a save did not reach the disk).
tell_the_quit() {
  local status=$1 home=$2 offset=$3 log=$2/log_file.txt lines
  lines=$(tail -c +"$((offset + 1))" -- "$log" 2>/dev/null || true)
  has() { grep -qxF -- "$1" <<<"$lines"; }
  if has "NOT SAVED: see log_file.txt" || { [ "$status" -eq 1 ] && ! has "Saving Setup Conf"; }; then
    echo "Ombrelux has quit, but the show or a setting was NOT saved: see the lines above and $log."
  elif has "Saving Setup Conf"; then
    echo "Ombrelux has quit: the show was saved in $home/saves/last_save."
  elif [ "$status" -eq 0 ] && has "Saving Show"; then
    echo "Ombrelux has quit without saving: $home/saves/last_save holds the show of the last save."
  elif [ "$status" -eq 0 ]; then
    echo "Ombrelux has quit before the show was loaded: nothing was saved."
  elif [ "$status" -gt 128 ] && [ "$status" -lt 255 ]; then
    echo "Ombrelux was ended by signal $((status - 128)): the show was not saved (saves/last_save holds the last save)."
  else
    echo "Ombrelux did not start (exit status $status): nothing was saved; see the lines above and $log."
  fi
}
