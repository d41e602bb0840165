# SPDX-License-Identifier: GPL-3.0-or-later
# Our own code builds with strict warnings as errors; floating-point results must not
# depend on whether the compiler fuses multiply-adds.
function(kantenroller_strict target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror
    -ffp-contract=off)
endfunction()
