#!/usr/bin/env bash
# Signs Windows images in place with an Authenticode signature (SHA-256):
#   SIGN_PFX=cert.pfx SIGN_PASS=... [SIGN_TIMESTAMP_URL=http://...] tools/sign.sh FILE...
# SIGN_PFX is a PKCS#12 file holding the code-signing certificate and its
# key, SIGN_PASS its password.  With SIGN_TIMESTAMP_URL the signature is
# counter-signed by that time-stamp server, so it stays valid after the
# certificate expires; without it, no network is used.
# Uses only what osslsigncode 2.5 (Debian 12) and later share.  The password
# reaches osslsigncode through a file only this user can read, never on a
# command line that other users could see.
set -euo pipefail
: "${SIGN_PFX:?sign.sh: SIGN_PFX names no PKCS#12 file}"
: "${SIGN_PASS:?sign.sh: SIGN_PASS is not set}"
[ -r "$SIGN_PFX" ] || { echo "sign.sh: cannot read $SIGN_PFX" >&2; exit 1; }
[ $# -gt 0 ] || { echo "usage: tools/sign.sh FILE..." >&2; exit 1; }

work=$(umask 077 && mktemp -d "${TMPDIR:-/tmp}/tavrix-sign.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf '%s' "$SIGN_PASS" >"$work/pass"
stamp=()
[ -n "${SIGN_TIMESTAMP_URL:-}" ] && stamp=(-t "$SIGN_TIMESTAMP_URL")

for f in "$@"; do
    osslsigncode sign -pkcs12 "$SIGN_PFX" -readpass "$work/pass" -h sha256 \
        -n "Tavrix1" "${stamp[@]}" -in "$f" -out "$work/signed" >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; echo "sign.sh: signing $f failed" >&2; exit 1; }
    # Keep the file's own mode; only its contents change.
    cat "$work/signed" >"$f"
    rm -f "$work/signed"
    echo "sign.sh: signed $f"
done
