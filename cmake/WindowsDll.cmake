# Link settings of the Windows plug-in DLL.
#
# The export table holds exactly the functions the sources mark for export:
# --exclude-all-symbols turns off MinGW's export of everything when nothing is
# marked, and --kill-at drops the @N suffix of the stdcall exports, so every
# name appears as the hosts look it up. The C and C++ runtimes are linked in,
# so the DLL imports only libraries that ship with Windows.
set(BRINDLEWICK_WINDOWS_RUNTIME_FLAGS -static -static-libgcc -static-libstdc++)

function(brindlewick_windows_dll target)
  target_link_options(${target} PRIVATE
    ${BRINDLEWICK_WINDOWS_RUNTIME_FLAGS}
    -Wl,--kill-at
    -Wl,--exclude-all-symbols
    # A time stamp in the headers would make every build differ.
    -Wl,--no-insert-timestamp
    $<$<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>>:-s>)
endfunction()

# Windows test programs: same runtime linkage, so Wine needs nothing but the DLL.
function(brindlewick_windows_program target)
  target_link_options(${target} PRIVATE ${BRINDLEWICK_WINDOWS_RUNTIME_FLAGS})
endfunction()
