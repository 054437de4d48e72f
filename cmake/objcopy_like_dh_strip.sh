#!/bin/sh
# The objcopy CPack runs to split off the debug package, stripping the binary as Debian's dh_strip
# does: the compiler's .comment and .note sections go too (they only name the compiler).
if [ "${1:-}" = --strip-unneeded ]; then
  shift
  exec objcopy --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
fi
exec objcopy "$@"
