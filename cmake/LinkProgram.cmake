# cmake -DFROM=<program> -DTO=<name in another folder> -P LinkProgram.cmake
# Gives the program a hard link of its own in the other folder (replacing an older one), or a copy
# where the file system cannot link.
file(REMOVE "${TO}")
file(CREATE_LINK "${FROM}" "${TO}" RESULT result COPY_ON_ERROR)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot place ${FROM} as ${TO}: ${result}")
endif()
