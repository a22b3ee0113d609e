#!/bin/sh
# Makes the TLS material of the loopback peer in the folder given: a CA made now, a leaf it
# signs for localhost and 127.0.0.1, and three leaves that must be refused (expired, issued
# for another host, self-signed). Keys exist only in the build tree, never in the sources.
set -eu
out=$1
[ -f "$out/ca.pem" ] && exit 0
mkdir -p "$(dirname "$out")"
work=$(mktemp -d "$out.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1.key" 2>/dev/null; }
request() { key "$1"; openssl req -new -key "$1.key" -subj "/CN=$1" -out "$1.csr"; }
extensions() { printf 'basicConstraints=CA:FALSE\nsubjectAltName=%s\n' "$2" > "$1.ext"; }

key ca
openssl req -x509 -new -key ca.key -subj "/CN=Sivaro Test CA" -days 30 -out ca.pem

for leaf in trusted:DNS:localhost,IP:127.0.0.1 wronghost:DNS:elsewhere.invalid; do
  name=${leaf%%:*}
  request "$name"
  extensions "$name" "${leaf#*:}"
  openssl x509 -req -in "$name.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 \
    -extfile "$name.ext" -out "$name.pem" 2>/dev/null
done

# A leaf of the same CA whose validity ended long ago.
request expired
extensions expired DNS:localhost,IP:127.0.0.1
: > index.txt
echo 01 > serial
cat > ca.cnf <<'CONF'
[ca]
default_ca = test
[test]
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = any
unique_subject = no
[any]
commonName = supplied
CONF
openssl ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key -notext -extfile expired.ext \
  -startdate 20200101000000Z -enddate 20200102000000Z -in expired.csr -out expired.pem 2>/dev/null

key selfsigned
openssl req -x509 -new -key selfsigned.key -subj "/CN=localhost" -days 30 \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" -out selfsigned.pem

mkdir final
cp ca.pem trusted.pem trusted.key wronghost.pem wronghost.key expired.pem expired.key \
  selfsigned.pem selfsigned.key final/
# Another run may have finished first; either set is good.
mv -T final "$out" 2>/dev/null || true
