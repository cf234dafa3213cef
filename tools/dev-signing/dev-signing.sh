#!/usr/bin/env bash
# Development certificates for one build tree. Nothing made here is committed.
#
#   dev-signing.sh init <dir> [<ca name>]   make a CA, a TLS server certificate for localhost and
#                                           127.0.0.1, and a code-signing certificate (once)
#   dev-signing.sh signer <dir> <name>      make another code-signing certificate <dir>/<name>.{crt,key}
#   dev-signing.sh expired-signer <dir> <name>
#                                           the same, valid only in January 2020 (for tests of expiry)
#   dev-signing.sh sign <dir> <file> [<signer>]
#                                           write the detached signature <file>.sig (DER CMS)
#   dev-signing.sh sign-with <crt> <key> <file>
#                                           the same with any signer's certificate and key (a release key)
#   dev-signing.sh tsa <dir> [<name>]       make a time-stamping authority <dir>/<name>.{crt,key} (default "tsa")
#   dev-signing.sh timestamp <dir> <file> [<tsa> [<unix time> [<stamped file>]]]
#                                           add an RFC 3161 timestamp of <dir>'s authority to <file>.sig,
#                                           stating <unix time> (default now), over <stamped file> instead of
#                                           the signature (for tests of forged stamps)
#   dev-signing.sh timestamp-with <crt> <key> <file>
#                                           the same with any authority's certificate and key
#   dev-signing.sh settings <dir> <ini>     put the trust settings of <dir> into <ini>
#
# The timestamp commands run the program the environment variable RCT_CMS_TIMESTAMP
# names (the build's cms-timestamp).
set -euo pipefail

SIGNER_NAME="Recognition Tool Development Signing"

die() { echo "dev-signing: $*" >&2; exit 1; }

# Sets key=value at the top of an INI file, replacing an earlier value.
ini_set() {
  local ini=$1 key=$2 value=$3
  touch "$ini"
  if grep -q "^${key}=" "$ini"; then
    local escaped=${value//|/\\|}
    sed -i "s|^${key}=.*|${key}=${escaped}|" "$ini"
  else
    printf '%s=%s\n' "$key" "$value" >>"$ini"
  fi
}

# sign_file <certificate> <key> <file>
sign_file() {
  openssl cms -sign -binary -in "$3" -signer "$1" -inkey "$2" \
    -md sha256 -nosmimecap -outform DER -out "$3.sig.tmp"
  mv "$3.sig.tmp" "$3.sig"
}

# stamp_file <authority certificate> <authority key> <file> [<unix time> [<stamped file>]]
stamp_file() {
  [ -x "${RCT_CMS_TIMESTAMP:-}" ] || die "RCT_CMS_TIMESTAMP does not name the cms-timestamp program"
  local certificate=$1 key=$2 file=$3; shift 3
  "$RCT_CMS_TIMESTAMP" "$file.sig" "$certificate" "$key" "$@"
}

new_key() { openssl genrsa -out "$1" 2048 2>/dev/null; chmod 600 "$1"; }

# The authority is dated from 2019, as a real one is older than what it signs:
# a timestamp of the past must find it valid at the stamped time.
make_ca() {
  local dir=$1 name=$2 work
  work=$(mktemp -d)
  printf '%s\n' "[ca]" "default_ca=self" "[self]" "database=$work/index.txt" "new_certs_dir=$work" \
    "private_key=$dir/ca.key" "serial=$work/serial" "default_md=sha256" "policy=any" "[any]" \
    "commonName=supplied" "[v3ca]" "basicConstraints=critical,CA:TRUE" "keyUsage=critical,keyCertSign,cRLSign" \
    "subjectKeyIdentifier=hash" >"$work/ca.cnf"
  touch "$work/index.txt"; echo 1000 >"$work/serial"
  new_key "$dir/ca.key"
  openssl req -new -key "$dir/ca.key" -subj "/CN=$name" -out "$work/ca.csr" 2>/dev/null
  openssl ca -batch -selfsign -notext -config "$work/ca.cnf" -extensions v3ca -startdate 20190101000000Z \
    -enddate "$(date -u -d '+10 years' +%Y%m%d%H%M%SZ)" -in "$work/ca.csr" -out "$dir/ca.crt" >/dev/null 2>&1
  rm -rf "$work"
  [ -s "$dir/ca.crt" ] || die "could not make the authority in $dir"
}

# issue <dir> <base name> <subject CN> <extensions...>
issue() {
  local dir=$1 base=$2 cn=$3; shift 3
  local extfile
  extfile=$(mktemp)
  printf '%s\n' "$@" >"$extfile"
  new_key "$dir/$base.key"
  openssl req -new -key "$dir/$base.key" -subj "/CN=$cn" -out "$dir/$base.csr" 2>/dev/null
  openssl x509 -req -in "$dir/$base.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" -CAcreateserial \
    -days 825 -sha256 -extfile "$extfile" -out "$dir/$base.crt" 2>/dev/null
  rm -f "$dir/$base.csr" "$extfile"
}

cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || die "usage: dev-signing.sh init|signer|sign|settings <dir> ..."

case "$cmd" in
  init)
    [ -f "$dir/ca.crt" ] && [ -f "$dir/codesign.crt" ] && [ -f "$dir/tls.crt" ] && exit 0
    mkdir -p "$dir"; chmod 700 "$dir"
    make_ca "$dir" "${3:-Recognition Tool Development CA}"
    issue "$dir" tls localhost "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
      "extendedKeyUsage=serverAuth" "subjectAltName=DNS:localhost,IP:127.0.0.1"
    issue "$dir" codesign "$SIGNER_NAME" "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
      "extendedKeyUsage=codeSigning"
    ;;
  signer)
    name=${3:?signer name}
    issue "$dir" "$name" "$name" "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
      "extendedKeyUsage=codeSigning"
    ;;
  expired-signer)
    # "openssl x509" cannot date a certificate in the past; "openssl ca" can.
    name=${3:?signer name}
    work=$(mktemp -d)
    printf '%s\n' "[ca]" "default_ca=old" "[old]" "database=$work/index.txt" "new_certs_dir=$work" \
      "certificate=$dir/ca.crt" "private_key=$dir/ca.key" "serial=$work/serial" "default_md=sha256" \
      "policy=any" "[any]" "commonName=supplied" "[codesign]" "basicConstraints=CA:FALSE" \
      "keyUsage=critical,digitalSignature" "extendedKeyUsage=codeSigning" >"$work/ca.cnf"
    touch "$work/index.txt"; echo 1000 >"$work/serial"
    new_key "$dir/$name.key"
    openssl req -new -key "$dir/$name.key" -subj "/CN=$SIGNER_NAME" -out "$work/$name.csr" 2>/dev/null
    openssl ca -batch -config "$work/ca.cnf" -extensions codesign -startdate 20200101000000Z \
      -enddate 20200201000000Z -in "$work/$name.csr" -out "$dir/$name.crt" >/dev/null 2>&1
    rm -rf "$work"
    ;;
  tsa)
    name=${3:-tsa}
    issue "$dir" "$name" "Recognition Tool Development Time Stamping" "basicConstraints=CA:FALSE" \
      "keyUsage=critical,digitalSignature" "extendedKeyUsage=critical,timeStamping"
    ;;
  timestamp)
    file=${3:?file}; tsa=${4:-tsa}
    stamp_file "$dir/$tsa.crt" "$dir/$tsa.key" "$file" "${@:5}"
    ;;
  timestamp-with)
    # Here <dir> is the authority's certificate.
    stamp_file "$dir" "${3:?key}" "${4:?file}"
    ;;
  sign)
    file=${3:?file}; signer=${4:-codesign}
    sign_file "$dir/$signer.crt" "$dir/$signer.key" "$file"
    ;;
  sign-with)
    # Here <dir> is the certificate.
    sign_file "$dir" "${3:?key}" "${4:?file}"
    ;;
  settings)
    ini=${3:?ini file}
    mkdir -p "$(dirname "$ini")"
    ini_set "$ini" TlsTrustFile "$dir/ca.crt"
    ini_set "$ini" CodeSigningTrustFile "$dir/ca.crt"
    ini_set "$ini" AcceptedSignerNames "$SIGNER_NAME"
    ;;
  *) die "unknown command $cmd" ;;
esac
