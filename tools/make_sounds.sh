#!/usr/bin/env bash
# Synthesises every sound of data/AudioData.csv into assets/MC/.
# Needs: /usr/bin/python3, sox with Ogg Vorbis output (Debian: sox, libsox-fmt-base
# or libsox-fmt-all), espeak-ng with the cmn and ja voices (Debian: espeak-ng).
# Usage: tools/make_sounds.sh [CLIP_NAME ...]   (no names: rebuild all)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

fail() { echo "make_sounds: $*" >&2; exit 1; }

[ -x /usr/bin/python3 ] || fail "/usr/bin/python3 not found; install the Debian package python3"
command -v sox >/dev/null || fail "sox not found; install the Debian package sox"
vorbis_help="$(sox --help-format vorbis 2>&1 || true)"
grep -A1 '^Writes' <<<"$vorbis_help" | grep -qi vorbis || \
  fail "this sox cannot write Ogg Vorbis; install the Debian package libsox-fmt-base (or libsox-fmt-all)"
command -v espeak-ng >/dev/null || fail "espeak-ng not found; install the Debian package espeak-ng"
for voice in cmn ja; do
  voices="$(espeak-ng --voices="$voice" 2>/dev/null || true)"
  awk 'NR > 1 { print $2 }' <<<"$voices" | grep -qx "$voice" || \
    fail "espeak-ng has no '$voice' voice; install the full Debian package espeak-ng-data"
done

exec /usr/bin/python3 -B "$root/tools/sounds/build.py" "$root" "$@"
