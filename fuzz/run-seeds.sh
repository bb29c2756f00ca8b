#!/usr/bin/env bash
# Runs every fuzz harness once over its seed inputs, without fuzzing: a check of a few seconds
# that the harnesses still build and that no seed crashes or trips a sanitizer.
# Usage: fuzz/run-seeds.sh <fuzz build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/run-seeds.sh <fuzz build folder>}
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# run <harness> <seed file or folder>...
run() {
  local harness=$1
  shift
  local seeds=()
  while IFS= read -r -d '' file; do seeds+=("$file"); done < <(find "$@" -type f -print0 | sort -z)
  if ! "$build/fuzz/$harness" -timeout=60 -rss_limit_mb=4096 "${seeds[@]}" >"$log" 2>&1; then
    cat "$log"
    echo "$harness failed on its seeds" >&2
    exit 1
  fi
  echo "$harness: ${#seeds[@]} seeds"
}

real=tests/fixtures/real
run fuzz_document_json tests/fixtures/model
run fuzz_markdown_import fuzz/seeds/markdown
run fuzz_opml_import "$real/feedlist_en.opml" "$real/mySubscriptions.opml"
run fuzz_freemind_import "$real/freeplaneApplications_ja.mm" "$real/freeplaneFunctions.mm"
run fuzz_import_dispatcher fuzz/seeds/import_dispatcher
run fuzz_custom_theme fuzz/seeds/custom_theme
run fuzz_node_image fuzz/seeds/node_image
run fuzz_ai_reply fuzz/seeds/ai_reply
run fuzz_html_text fuzz/seeds/html_text "$real/freeplaneFunctions.mm"
