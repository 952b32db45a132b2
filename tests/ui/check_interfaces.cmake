# The build's check of interface files: the app's own pass; a copy with one outlet misspelt fails with
# exit status 1 and the one line naming its file, line and element.
execute_process(COMMAND ${CHECK} ${RESOURCES}/Main.storyboard ${RESOURCES}/ScreenModeSelectionViewController.nib
                        ${RESOURCES}/ScreenSettingsViewController.nib
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "the app's interface files: exit ${rc}, said: ${err}")
endif()

file(READ ${RESOURCES}/Main.storyboard text)
string(REPLACE "<outlet property=\"powerButton\"" "<outlet property=\"powerButon\"" broken "${text}")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/Main.storyboard "${broken}")
execute_process(COMMAND ${CHECK} ${WORK}/Main.storyboard ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${text}" "<outlet property=\"powerButton\"" at)
string(SUBSTRING "${text}" 0 ${at} before)
string(REGEX MATCHALL "\n" breaks "${before}")
list(LENGTH breaks line)
math(EXPR line "${line} + 1")
set(expected "${WORK}/Main.storyboard:${line}: <outlet property=\"powerButon\">: class LEDViewController has no outlet 'powerButon'\n")
if(NOT rc EQUAL 1 OR NOT err STREQUAL expected)
  message(FATAL_ERROR "a misspelt outlet: exit ${rc}, said: ${err}")
endif()
