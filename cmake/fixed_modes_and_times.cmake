# fix_modes_and_times(TREE EPOCH): gives every folder in TREE, TREE itself included, mode 0755,
# every file 0755 when its owner may run it and 0644 otherwise, and every entry the time EPOCH
# (seconds since 1970). The packers copy modes and times as they find them, so without this
# the builder's umask and clock would be in a package: folders made under umask 0077 are 0700,
# and a time before SOURCE_DATE_EPOCH is kept, where only later ones are clamped to it.
function(fix_modes_and_times tree epoch)
  find_program(FIND find REQUIRED)
  find_program(TOUCH touch REQUIRED)
  foreach(change IN ITEMS "-type;d;-exec;chmod;0755" "-type;f;-perm;-u+x;-exec;chmod;0755"
                          "-type;f;!;-perm;-u+x;-exec;chmod;0644"
                          "-exec;${TOUCH};--no-dereference;--date=@${epoch}")
    execute_process(COMMAND ${FIND} ${tree} ${change} {} + COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endfunction()
