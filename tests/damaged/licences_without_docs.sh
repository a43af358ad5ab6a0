#!/bin/sh
# Generates the data folders with /usr/share/doc empty (a tmpfs over it, in a mount namespace of
# the test's own, as on a machine whose packages leave their documentation out) and expects the
# generation to succeed and to write the same licences/ folder as the build did.
# usage: licences_without_docs.sh ASSET_STEPS_FOLDER DATA_FOLDER SCRATCH_FOLDER (the folder of
# the asset tool's step programs: every program in it runs)
# Exits 77 (skipped) where no mount namespace can be made.
set -u
steps=$1 data=$2 out=$3
if unshare -m true 2>/dev/null; then
  namespace="-m"
elif unshare -rm true 2>/dev/null; then
  namespace="-rm"
else
  echo "no mount namespace can be made here" >&2
  exit 77
fi
rm -rf "$out"
# shellcheck disable=SC2016
unshare $namespace sh -c '
  mount -t tmpfs none /usr/share/doc || exit 77
  [ -z "$(ls -A /usr/share/doc)" ] || { echo "/usr/share/doc is not empty" >&2; exit 1; }
  # The steps run side by side, as the build runs them.
  pids=""
  for step in "$1"/*; do
    if [ -f "$step" ] && [ -x "$step" ]; then "$step" "$2" & pids="$pids $!"; fi
  done
  failed=0
  for pid in $pids; do wait "$pid" || failed=1; done
  exit $failed' sh "$steps" "$out"
status=$?
[ "$status" -eq 0 ] || { echo "the data generation failed ($status)" >&2; exit 1; }
diff -r "$data/licences" "$out/licences" || exit 1
rm -rf "$out"
