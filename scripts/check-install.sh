#!/usr/bin/env bash
# Installs a build folder into a temporary root as a package would (prefix /usr), checks what
# the desktop reads from it (menu entry, catalogue entry, file type, manuals, completion), and
# that the installed programs find their files in share/ovrin and keep their log out of it.
# Usage: scripts/check-install.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_FOLDER}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
for file in bin/ovrin bin/ovrin-cli share/ovrin/rules/exclude.txt share/ovrin/Ovrin.hlp \
    share/applications/ovrin.desktop share/mime/packages/ovrin.xml \
    share/icons/hicolor/scalable/apps/ovrin.svg share/icons/hicolor/16x16/apps/ovrin.png \
    share/icons/hicolor/256x256/apps/ovrin.png share/man/man1/ovrin.1.gz \
    share/man/man1/ovrin-cli.1.gz share/bash-completion/completions/ovrin-cli \
    share/doc/ovrin/copyright share/doc/ovrin/changelog.gz; do
    [[ -f $usr/$file ]] || fail "$file is not installed"
done

# What the desktop reads.
desktop-file-validate "$usr/share/applications/ovrin.desktop"
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --no-color "${metainfo[@]}" >/dev/null ||
    appstreamcli validate --no-net --no-color "${metainfo[@]}" >&2 ||
    fail "the metainfo file does not validate"
cp -r "$usr/share/mime" "$root/mime"
update-mime-database "$root/mime" >/dev/null 2>&1 || fail "update-mime-database refused the file type"
grep -qx 'application/x-ovrin:\*\.ovn' "$root/mime/globs" || fail "*.ovn is not application/x-ovrin"
for page in ovrin ovrin-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page.1: $warnings"
done

# One version everywhere: the programs, the catalogue and the manuals.
version=$("$usr/bin/ovrin-cli" --version)
version=${version#ovrin-cli }
grep -q "<release version=\"$version\"" "${metainfo[@]}" || fail "metainfo lacks release $version"
zgrep -q "\"Ovrin $version\"" "$usr/share/man/man1/ovrin-cli.1.gz" || fail "manual lacks $version"

# The manual and the completion know every command, option and setting the usage text names.
usage=$("$usr/bin/ovrin-cli" --help)
manual=$(zcat "$usr/share/man/man1/ovrin-cli.1.gz" | sed 's/\\-/-/g')
completion=$(<"$usr/share/bash-completion/completions/ovrin-cli")
words=$(sed -n 's/^  \([a-z]\+\) .*/\1/p' <<<"$usage")
words+=" $(grep -o -- '--[a-z]\+\|-n N\|[a-z]\+=' <<<"$usage" | sed 's/ N$//' | sort -u)"
for word in $words; do
    grep -q -- "$word" <<<"$manual" || fail "ovrin-cli.1 does not mention $word"
    grep -q -- "$word" <<<"$completion" || fail "the completion does not offer $word"
done

# The completion offers the commands and the keys of "set".
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
    offered=$(bash -c 'source /usr/share/bash-completion/bash_completion
        source "$1"
        COMP_WORDS=(ovrin-cli set x.ovn con) COMP_CWORD=3 COMP_LINE="ovrin-cli set x.ovn con"
        COMP_POINT=${#COMP_LINE}
        _ovrin_cli 2>/dev/null
        echo "${COMPREPLY[*]}"' _ "$usr/share/bash-completion/completions/ovrin-cli")
    [[ $offered == "contextual=" ]] || fail "completion of 'set x.ovn con' gave '$offered'"
fi

# The installed ovrin-cli reads its exclusion list from share/ovrin: no warning about it, and
# the warning when the list is taken away shows where it looked.
mkdir "$root/work"
cd "$root/work"
cli=$usr/bin/ovrin-cli
"$cli" new bob.ovn >/dev/null
"$cli" info bob.ovn --log found.log >/dev/null 2>found.err
[[ ! -s found.err ]] && ! grep -q "Couldn't open" found.log ||
    fail "ovrin-cli did not find its exclusion list: $(cat found.err found.log)"
mv "$usr/share/ovrin/rules/exclude.txt" "$root/exclude.txt"
"$cli" info bob.ovn --log missing.log >/dev/null 2>missing.err || true
grep -q "Couldn't open $usr/share/ovrin/rules/exclude.txt" missing.log ||
    fail "ovrin-cli did not look for its exclusion list in share/ovrin"
mv "$root/exclude.txt" "$usr/share/ovrin/rules/exclude.txt"

# The installed desktop program starts, finds its files and logs to the per-user data folder.
export XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen OVRIN_SCREENSHOT=$root/screen.png "$usr/bin/ovrin" >/dev/null 2>&1 ||
    fail "the installed ovrin did not start"
log=$XDG_DATA_HOME/Ovrin/Ovrin/Ovrin.log
[[ -f $log ]] || fail "the installed ovrin wrote no log to the per-user data folder"
! grep -q "Couldn't open" "$log" || fail "the installed ovrin: $(cat "$log")"
[[ -z $(find "$usr" -name Ovrin.log) ]] || fail "the installed ovrin logged into its installation"
echo "check-install: installed layout, desktop files and installed programs are in order"
