# Runs the layer check over a small tree that breaks the graph at known lines, by includes and by the classes that it
# names, and then over the sources.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${FIXTURE} -P ${CHECKER} RESULT_VARIABLE result
                ERROR_VARIABLE output OUTPUT_VARIABLE output)
set(expected
    "Common/Codes.h:4: Common includes ../Service/KNBaseService.h by a relative path"
    "Common/Codes.h:6: Common may not include sandbox/School.h"
    "Controllers/ContactController/KNPersonSelectController.h:11: Controllers may not use KNContactDao, of Dao/KNContactDao.h"
    "Controllers/ContactController/KNPersonSelectController.h:3: Controllers may not include Dao/KNContactDao.h"
    "Dao/KNContactDao.h:5: Dao may not include Ui/Theme.h"
    "Plugins/web/QtWebEngine.h:3: Plugins may not include Common/Text.h"
    "Plugins/web/QtWebEngine.h:5: Plugins may not include Ui/Screen.h"
    "Ui/Badge.h:5: Ui may not include Service/KNContactService.h"
    "View/PhotoStrip.h:4: View may not include Service/KNMessageService.h"
    "View/PhotoStrip.h:6: View may not include Controllers/Storyboard.h")
string(REGEX MATCHALL "${FIXTURE}/[^\n]*" found "${output}")
list(TRANSFORM found REPLACE "^${FIXTURE}/" "")
# In the order of text, in which line 11 comes before line 3.
list(SORT found)
if(result EQUAL 0 OR NOT found STREQUAL expected)
    list(JOIN expected "\n" expected)
    message(NOTICE "The check should have refused just these:\n${expected}\nIt ended with ${result} and said:\n${output}")
    message(FATAL_ERROR "The layer check let a forbidden include pass, or refused an allowed one.")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -P ${CHECKER} RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(NOTICE "${output}")
    message(FATAL_ERROR "The sources break the layers' graph.")
endif()
