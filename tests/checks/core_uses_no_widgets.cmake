# The core holds the program's rules and must build without any window library:
# no QtGui or QtWidgets header may be included below src/core.
file(GLOB_RECURSE sources "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
set(offenders "")
foreach(f ${sources})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtGui|QtWidgets|QtPrintSupport|QtDBus)?/?Q(Widget|Application|Gui|Color|Font|Pixmap|Image|Painter|Dialog|MainWindow|TextDocument|Clipboard)")
    if(lines)
        list(APPEND offenders "${f}: ${lines}")
    endif()
endforeach()
if(offenders)
    message(FATAL_ERROR "window headers in the core:\n${offenders}")
endif()
