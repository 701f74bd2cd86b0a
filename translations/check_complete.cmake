# Every text of the sources and forms has a finished translation in each .ts
# file: the .ts files are refreshed from the code into a scratch folder (the
# sources stay untouched), and any entry left unfinished or empty fails.
# Then, when SCREENSHOTS (the screenshots program) and PROGRAM_DIR (where the
# compiled translations are) are given, every window and dialog is shown in
# each language: a text still reading as in French, or cut off, fails.
# Called by CTest with LUPDATE, OPTIONS, SOURCE_DIR, TS_DIR, WORK_DIR, DIRS and
# LANGUAGES set, as the translations_update target has them.
file(MAKE_DIRECTORY ${WORK_DIR})
set(failed 0)
foreach(code ${LANGUAGES})
  set(ts ${WORK_DIR}/kelvorix2_${code}.ts)
  configure_file(${TS_DIR}/kelvorix2_${code}.ts ${ts} COPYONLY)
  execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${DIRS} -ts ${ts}
                  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "lupdate failed for ${code}")
    set(failed 1)
  endif()
  file(READ ${ts} content)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"[^<]*</translation>" missing "${content}")
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation></translation>" empty "${content}")
  list(LENGTH missing n)
  list(LENGTH empty e)
  if(n GREATER 0 OR e GREATER 0)
    message(SEND_ERROR "kelvorix2_${code}.ts lacks ${n} translation(s) and has ${e} empty one(s):\n${missing}${empty}")
    set(failed 1)
  endif()
endforeach()
if(SCREENSHOTS)
  execute_process(COMMAND ${SCREENSHOTS} check ${WORK_DIR}/shown ${PROGRAM_DIR} fr ${LANGUAGES}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE shown ERROR_VARIABLE shown)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "Texts left in French or cut off in the windows (pictures in ${WORK_DIR}/shown):\n${shown}")
    set(failed 1)
  endif()
endif()
if(failed)
  message(FATAL_ERROR "Translations incomplete: run the translations_update target, fill the entries (translations/fill_translations.py) and run it again.")
endif()
