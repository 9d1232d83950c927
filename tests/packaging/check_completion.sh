#!/usr/bin/env bash
# Completes corvina command lines with the package's bash completion, as bash does at a Tab, and
# compares what it offers with what each line should offer.
set -uo pipefail

completion="$1"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"
# Only a completion that bash itself runs may change its options.
compopt() { :; }

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/films" "$folder/playlists"
touch "$folder/films/a.mkv" "$folder/films/b.wmv" "$folder/playlists/tv.m3u"

# The words bash hands to a completion function: blanks separate words and "=" is a word of its own.
complete_line() {
    local line="$1" word
    COMP_WORDS=()
    for word in $line; do
        if [[ $word == *=* ]]; then
            COMP_WORDS+=("${word%%=*}" "=" "${word#*=}")
        else
            COMP_WORDS+=("$word")
        fi
    done
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$line"
    COMP_POINT=${#line}
    COMPREPLY=()
    _corvina corvina "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

# line | offered (sorted, separated by blanks)
cases=(
    "corvina --|--add-source= --autoplay --help --lite --locale= --version"
    "corvina --lo|--locale="
    "corvina --a|--add-source= --autoplay"
    "corvina --locale=|en he"
    "corvina --locale=h|he"
    "corvina --locale=x|"
    "corvina --add-source=$folder/pl|$folder/playlists"
    "corvina --add-source=$folder/playlists/|$folder/playlists/tv.m3u"
    "corvina $folder/films/|$folder/films/a.mkv $folder/films/b.wmv"
    "corvina --lite $folder/f|$folder/films"
)

failures=0
for case in "${cases[@]}"; do
    line="${case%|*}"
    expected="${case##*|}"
    offered="$(complete_line "$line")"
    if [ "$offered" != "$expected" ]; then
        echo "\"$line\" offers \"$offered\", expected \"$expected\"" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" = 0 ] && echo "completion checked: ${#cases[@]} lines"
exit "$failures"
