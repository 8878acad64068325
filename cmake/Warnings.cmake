# Project-wide compiler settings: warnings are errors, sanitizers on request.
add_library(dribo_options INTERFACE)
target_compile_options(dribo_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
if(DRIBO_SANITIZE)
  target_compile_options(dribo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(dribo_options INTERFACE -fsanitize=address,undefined)
endif()
