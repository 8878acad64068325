# OpenJDK 17: jni.h for the engine's Java interop, javac and jar for the reference Java host and
# the Java test classes, libjvm for the JVM the desktop starts in-process. Another JDK may be
# installed beside it; 17 is picked explicitly.
if(NOT DRIBO_JAVA_HOME)
  file(GLOB dribo_jdk17 LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*)
  if(NOT dribo_jdk17)
    message(FATAL_ERROR "OpenJDK 17 is not under /usr/lib/jvm: scripts/install-deps.sh installs "
                        "it (openjdk-17-jdk-headless), or pass -DDRIBO_JAVA_HOME=<the JDK>")
  endif()
  list(SORT dribo_jdk17)
  list(GET dribo_jdk17 0 dribo_jdk17_default)  # Debian's, for this machine's architecture
  set(DRIBO_JAVA_HOME ${dribo_jdk17_default} CACHE PATH "The JDK the build uses (17)")
endif()
set(JAVA_HOME ${DRIBO_JAVA_HOME})
# The leading components of the Java package of the host bridge class KorvaBridge, whose last
# component is always app_module_core. The game and its Java host must agree on it.
set(DRIBO_JAVA_PACKAGE com.dribo CACHE STRING "Java package of KorvaBridge, before .app_module_core")
if(EMSCRIPTEN)
  # The page never starts a JVM: the bridge's Java code compiles against jni.h alone, and there is
  # no jvm library, javac or Java host.
  add_library(JNI::JNI INTERFACE IMPORTED)
  target_include_directories(JNI::JNI SYSTEM INTERFACE ${DRIBO_JAVA_HOME}/include
                                                       ${DRIBO_JAVA_HOME}/include/linux)
  set(DRIBO_JVM_LIBRARY "")
  return()
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
set(Java_JAVAC_EXECUTABLE ${DRIBO_JAVA_HOME}/bin/javac)
set(Java_JAR_EXECUTABLE ${DRIBO_JAVA_HOME}/bin/jar)
set(Java_JAVA_EXECUTABLE ${DRIBO_JAVA_HOME}/bin/java)
find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror --release 17)

# The jvm library JNI_CreateJavaVM comes from (the desktop loads it when it starts a JVM).
set(DRIBO_JVM_LIBRARY ${JAVA_JVM_LIBRARY})

# Java sources in `dir` made into `target` (a jar). Files ending in .java.in are configured first
# (@DRIBO_JAVA_PACKAGE@ becomes the package setting); .java files are taken as they are.
function(dribo_java_jar target dir)
  file(GLOB_RECURSE plain CONFIGURE_DEPENDS ${dir}/*.java)
  file(GLOB_RECURSE templates CONFIGURE_DEPENDS ${dir}/*.java.in)
  set(sources ${plain})
  string(REPLACE "." "/" package_dir ${DRIBO_JAVA_PACKAGE})
  foreach(template IN LISTS templates)
    file(RELATIVE_PATH relative ${dir} ${template})
    string(REPLACE "@DRIBO_JAVA_PACKAGE_DIR@" "${package_dir}" relative ${relative})
    string(REGEX REPLACE "\\.in$" "" relative ${relative})
    set(made ${CMAKE_CURRENT_BINARY_DIR}/${target}-src/${relative})
    configure_file(${template} ${made} @ONLY)
    list(APPEND sources ${made})
  endforeach()
  add_jar(${target} SOURCES ${sources} OUTPUT_NAME ${target})
endfunction()
