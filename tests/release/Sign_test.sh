#!/usr/bin/env bash
# Signs copies of the DLLs and tavrix-draw.exe with a throwaway self-signed
# certificate, the way `make dist` signs, and checks that osslsigncode finds
# the signature valid for that certificate and no other, that an unsigned
# image does not pass, and that the signed program still loads the signed
# DLLs and draws under Wine, one round and a schedule of rounds; and that
# signing adds nothing but the signature.
# No network: no time-stamp server.
#   Sign_test.sh SOURCE_DIR BUILD_DIR EMULATOR...   (EMULATOR: wine-run.sh PREFIX)
set -uo pipefail
src=$1 build=$2
shift 2
run=("$@")  # the command that runs a Windows program under Wine
work=$build/sign-test
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failed=0
check() {  # check WHAT WANT(0|nonzero) COMMAND...
    local what=$1 want=$2 rc
    shift 2
    "$@" >"$work/last.log" 2>&1
    rc=$?
    if { [ "$want" = 0 ] && [ "$rc" -eq 0 ]; } || { [ "$want" != 0 ] && [ "$rc" -ne 0 ]; }; then
        echo "ok: $what"
    else
        echo "FAILED: $what (exit $rc)"
        cat "$work/last.log"
        failed=1
    fi
}

# Two unrelated throwaway certificates, valid for code signing, two days long.
for who in signer stranger; do
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tavrix1 test $who" \
        -addext extendedKeyUsage=codeSigning -keyout "$who.key" -out "$who.pem" >/dev/null 2>&1 &&
        openssl pkcs12 -export -inkey "$who.key" -in "$who.pem" -out "$who.pfx" \
            -passout pass:"throwaway $who" >/dev/null 2>&1 ||
        { echo "FAILED: openssl could not make a certificate for $who"; exit 1; }
done

cp "$build/Tavrix1.dll" "$build/Tavrix1_rounds.dll" "$build/tavrix-draw.exe" "$src/examples/club-night.csv" .
check "sign.sh signs the DLLs and the program" 0 \
    env SIGN_PFX=signer.pfx SIGN_PASS="throwaway signer" "$src/tools/sign.sh" Tavrix1.dll Tavrix1_rounds.dll tavrix-draw.exe
for f in Tavrix1.dll Tavrix1_rounds.dll tavrix-draw.exe; do
    check "$f: the signature is valid for the signer's certificate" 0 \
        osslsigncode verify -CAfile signer.pem -in "$f"
done
for f in Tavrix1.dll Tavrix1_rounds.dll; do
    check "$f: not valid for another certificate" nonzero \
        osslsigncode verify -CAfile stranger.pem -in "$f"
done
check "the unsigned DLL does not pass" nonzero \
    osslsigncode verify -CAfile signer.pem -in "$build/Tavrix1.dll"
# The signature is all that signing adds: the Authenticode digest, over
# everything but the signature, is the same whoever signed the image, so a
# signed release can be compared with a rebuild signed with any certificate.
digest() {  # the "Current message digest" osslsigncode prints, whether or not it trusts the signer
    osslsigncode verify -in "$1" 2>&1 | sed -n 's/^Current message digest *: *\([0-9A-F]*\).*/\1/p'
}
cp "$build/Tavrix1.dll" by-stranger.dll
check "another certificate signs a copy" 0 \
    env SIGN_PFX=stranger.pfx SIGN_PASS="throwaway stranger" "$src/tools/sign.sh" by-stranger.dll
a=$(digest Tavrix1.dll)
b=$(digest by-stranger.dll)
if [ -n "$a" ] && [ "$a" = "$b" ]; then
    echo "ok: one Authenticode digest whoever signs: $a"
else
    echo "FAILED: the Authenticode digests differ: '$a' (signer), '$b' (stranger)"
    failed=1
fi

cp "$build/Tavrix1.dll" wrong-password.dll
check "a wrong password fails" nonzero \
    env SIGN_PFX=signer.pfx SIGN_PASS="not the password" "$src/tools/sign.sh" wrong-password.dll
check "and leaves the file as it was" 0 cmp "$build/Tavrix1.dll" wrong-password.dll

"${run[@]}" tavrix-draw.exe club-night.csv >draw.log 2>&1
rc=$?
if [ "$rc" -eq 0 ] && grep -q "all seated: 41 of 41 seated in 11 groups" draw.log; then
    echo "ok: the signed tavrix-draw.exe loads the signed DLL and draws"
else
    echo "FAILED: the signed program and DLL under Wine (exit $rc)"
    cat draw.log
    failed=1
fi
# A schedule of rounds: the signed program with the signed companion DLL.
cp "$src/examples/tournament.csv" .
"${run[@]}" tavrix-draw.exe tournament.csv --rounds 2 --budget 2 >rounds.log 2>&1
rc=$?
if [ "$rc" -eq 0 ] && grep -Eq "Participant +R1 +R2" rounds.log; then
    echo "ok: the signed tavrix-draw.exe draws rounds with the signed DLLs"
else
    echo "FAILED: rounds with the signed program and DLLs under Wine (exit $rc)"
    cat rounds.log
    failed=1
fi
[ "$failed" -eq 0 ] && rm -f ./*.key ./*.pfx
exit "$failed"
