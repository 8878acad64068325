# Project-wide compiler settings: warnings always, as errors on request (DRIBO_WERROR, which the
# presets turn on; off by default so that a newer compiler's new warnings do not stop a build),
# sanitizers on request.
add_library(dribo_options INTERFACE)
target_compile_options(dribo_options INTERFACE -Wall -Wextra -Wpedantic)
if(DRIBO_WERROR)
  target_compile_options(dribo_options INTERFACE -Werror)
endif()
if(DRIBO_SANITIZE)
  target_compile_options(dribo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(dribo_options INTERFACE -fsanitize=address,undefined)
endif()
