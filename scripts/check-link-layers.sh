#!/usr/bin/env bash
# Below the seam the libraries link one way: a host on the object model, the object model on the
# foundation. This checks the built archives of BUILD_DIR: no library refers to a symbol that
# only a library above it defines (which would need the archives linked as a group).
#
# With --sanitized, references to a class's typeinfo are let through: UBSan's check of virtual
# calls refers to the typeinfo of every class it checks a call against, and that typeinfo lives
# with the class's first virtual function, in the host. Without the sanitizer such a reference
# is a dynamic_cast up into a host, and it counts.
set -euo pipefail
build_dir=${1:?usage: check-link-layers.sh BUILD_DIR [--sanitized]}
ignored='^$'
[[ ${2:-} == --sanitized ]] && ignored='^typeinfo for '

defined() { nm -C --defined-only "$build_dir/lib$1.a" 2>/dev/null | awk 'NF >= 3 { $1 = ""; $2 = ""; print substr($0, 3) }' | sort -u; }
undefined() { nm -C -u "$build_dir/lib$1.a" 2>/dev/null | awk '{ $1 = ""; print substr($0, 2) }' | sort -u; }

# Each library, then the libraries above it.
layers=(
  "platform_foundation: platform_model render platform_scripting platform_sim platform_desktop desktop_x11"
  "platform_model: render platform_scripting platform_sim platform_desktop desktop_x11"
  "render: platform_sim platform_desktop desktop_x11"
  "platform_scripting: platform_sim platform_desktop desktop_x11"
  "platform_desktop: desktop_x11"
)

status=0
for layer in "${layers[@]}"; do
  lower=${layer%%:*}
  [[ -f "$build_dir/lib$lower.a" ]] || { echo "check-link-layers: no lib$lower.a in $build_dir" >&2; exit 2; }
  # What the library needs from outside itself.
  needed=$(comm -23 <(undefined "$lower") <(defined "$lower") | grep -v "$ignored" || true)
  for upper in ${layer#*:}; do
    reached=$(comm -12 <(echo "$needed") <(defined "$upper"))
    if [[ -n "$reached" ]]; then
      echo "check-link-layers: $lower calls up into $upper:" >&2
      echo "$reached" | sed 's/^/  /' >&2
      status=1
    fi
  done
done
exit $status
