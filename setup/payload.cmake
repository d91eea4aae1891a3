# payload.cmake: lays down the installer's payload at build time and writes its LIST script,
# its INFO script in Big5 and the resource file that carries them.
#   cmake -DSTAGE=<dir> -DPROGRAMS=<name>=<file>|... -DCLI=<ledgora-cli> -DHELP=<dir>
#         -DICON=<png> -DINFO=<utf-8 INFO> -DSTRIP=<strip> -P payload.cmake
# The installation's databases come from `ledgora-cli init-installation`, the routine that
# creates every installation, run into the stage with its own engine configuration.
# Output: <stage>/payload.qrc (prefix /setup: INFO, LIST, A0001...).

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}/programs" "${STAGE}/inst")

set(entries "")
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
    string(FIND "${program}" "=" cut)
    string(SUBSTRING "${program}" 0 ${cut} name)
    math(EXPR from "${cut} + 1")
    string(SUBSTRING "${program}" ${from} -1 file)
    file(COPY_FILE "${file}" "${STAGE}/programs/${name}")
    if(STRIP)
        execute_process(COMMAND "${STRIP}" --strip-unneeded "${STAGE}/programs/${name}"
                        RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
            message(FATAL_ERROR "payload: cannot strip ${name}")
        endif()
    endif()
    list(APPEND entries "${name}>${STAGE}/programs/${name}")
endforeach()

set(ENV{LEDGORA_ENGINE_CONFIG} "${STAGE}/engine.ini")
set(ENV{XDG_CONFIG_HOME} "${STAGE}/config")
execute_process(COMMAND "${CLI}" init-installation "${STAGE}/inst" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "payload: init-installation failed")
endif()
file(GLOB_RECURSE installed RELATIVE "${STAGE}/inst" "${STAGE}/inst/*")
list(SORT installed)
foreach(file IN LISTS installed)
    list(APPEND entries "${file}>${STAGE}/inst/${file}")
endforeach()

file(GLOB pages RELATIVE "${HELP}" "${HELP}/*.html")
list(SORT pages)
foreach(page IN LISTS pages)
    list(APPEND entries "Help/${page}>${HELP}/${page}")
endforeach()
list(APPEND entries "ledgora.png>${ICON}")

set(list_text "' The installer's LIST script: payload entry, destination.\r\n")
set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/setup\">\n")
set(number 0)
foreach(entry IN LISTS entries)
    math(EXPR number "${number} + 1")
    string(LENGTH "${number}" digits)
    math(EXPR pad "4 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    set(resource "A${zeros}${number}")
    string(FIND "${entry}" ">" cut)
    string(SUBSTRING "${entry}" 0 ${cut} destination)
    math(EXPR from "${cut} + 1")
    string(SUBSTRING "${entry}" ${from} -1 source)
    string(TOLOWER "${resource}" lower)
    string(APPEND list_text "${lower} [I]/${destination}\r\n")
    string(APPEND qrc "  <file alias=\"${resource}\">${source}</file>\n")
endforeach()
# The LIST holds ASCII only, which reads the same in Big5.
file(WRITE "${STAGE}/LIST" "${list_text}")
execute_process(COMMAND iconv -f UTF-8 -t CP950 "${INFO}" OUTPUT_FILE "${STAGE}/INFO"
                RESULT_VARIABLE converted)
if(NOT converted EQUAL 0)
    message(FATAL_ERROR "payload: the INFO script is not Big5 text")
endif()
string(APPEND qrc "  <file alias=\"INFO\">${STAGE}/INFO</file>\n")
string(APPEND qrc "  <file alias=\"LIST\">${STAGE}/LIST</file>\n")
string(APPEND qrc "</qresource>\n</RCC>\n")
file(WRITE "${STAGE}/payload.qrc" "${qrc}")
