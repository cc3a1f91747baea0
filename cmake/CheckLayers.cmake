# The layers of src/ and what each may include: whole layers, or single headers of one. The libraries link by this
# graph too. Run as a script, `cmake -DSOURCE=src -P cmake/CheckLayers.cmake`, it checks every include below
# SOURCE against it, names each file and line that breaks it, and fails if one does.
set(NORVED_LAYERS Platform Common Model Dao Service Ui View Controllers)
set(NORVED_LAYER_USES_Platform "")
set(NORVED_LAYER_USES_Common Platform)
set(NORVED_LAYER_USES_Model Platform Common)
set(NORVED_LAYER_USES_Dao Platform Common Model)
set(NORVED_LAYER_USES_Service Platform Common Model Dao)
# Widgets know no feature.
set(NORVED_LAYER_USES_Ui Platform Common)
set(NORVED_LAYER_USES_View Platform Common Model Ui)
# Screens reach the store through services. The person picker walks the organisation tree as it is stored.
set(NORVED_LAYER_USES_Controllers Platform Common Model Service Ui View Dao/KNSelectNodeDao.h)
# Plugins link none of the layers: the client reaches them through the C functions that these declare.
set(NORVED_LAYER_USES_Plugins Platform Ui/CameraEngine.h Ui/VideoEngine.h Ui/WebEngine.h)

# The layers that `layer` links: those that it may include, whole or in part.
function(norved_layer_links layer variable)
    set(links)
    foreach(use ${NORVED_LAYER_USES_${layer}})
        string(REGEX REPLACE "/.*" "" used ${use})
        list(APPEND links ${used})
    endforeach()
    list(REMOVE_DUPLICATES links)
    set(${variable} ${links} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    return()
endif()
cmake_minimum_required(VERSION 3.25)

# Every top folder of src/; an include of any other folder is not ours to judge.
set(folders ${NORVED_LAYERS} Plugins sandbox)
set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/[^\">]*)[\">]")

# Sets `complaint` to what is wrong with `line` of `layer`, or to nothing.
macro(judge layer line)
    set(complaint)
    if(line MATCHES "${include_line}")
        set(path ${CMAKE_MATCH_1})
        string(REGEX REPLACE "/.*" "" folder ${path})
        if(path MATCHES "(^|/)\\.\\.?/")
            set(complaint "${layer} includes ${path} by a relative path")
        elseif(folder IN_LIST folders AND NOT folder STREQUAL layer AND NOT folder IN_LIST NORVED_LAYER_USES_${layer}
               AND NOT path IN_LIST NORVED_LAYER_USES_${layer})
            set(complaint "${layer} may not include ${path}")
        endif()
    endif()
endmacro()

set(complaints)
foreach(layer ${NORVED_LAYERS} Plugins)
    file(GLOB_RECURSE files ${SOURCE}/${layer}/*.cpp ${SOURCE}/${layer}/*.h)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "${include_line}")
        set(broken FALSE)
        foreach(line IN LISTS includes)
            judge(${layer} "${line}")
            if(complaint)
                set(broken TRUE)
            endif()
        endforeach()
        # Numbering every line is slow, so only a file that breaks the graph is read whole.
        if(NOT broken)
            continue()
        endif()
        set(number 0)
        file(STRINGS ${file} lines)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            judge(${layer} "${line}")
            if(complaint)
                list(APPEND complaints "${file}:${number}: ${complaint}")
            endif()
        endforeach()
    endforeach()
endforeach()

# One line a complaint, as a compiler gives them, and then the failure.
foreach(complaint ${complaints})
    message(NOTICE "${complaint}")
endforeach()
if(complaints)
    message(FATAL_ERROR "The layers' graph in cmake/CheckLayers.cmake forbids the includes above.")
endif()
