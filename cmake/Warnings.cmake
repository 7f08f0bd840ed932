# All warning flags of the project in one place; targets opt in with lumarine_warnings().
function(lumarine_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wnull-dereference)
  if(LUMARINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
