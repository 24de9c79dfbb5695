# The two DejaVu fonts the game draws with, cut down to the characters it writes and without their
# hinting (stb_truetype draws without hints) for a build that ships its own fonts: the browser's
# download. qv_cut_fonts(DIR) makes target `fonts`, which writes DIR/DejaVuSans.ttf and
# DIR/DejaVuSans-Bold.ttf through Debian's python3-fonttools, and sets QV_FONTS_CUT in the caller
# (false when no python3 with fontTools is found).
set(QV_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu)
# Printable ASCII and Latin-1, the typographic dashes, quotes, bullet and ellipsis, the euro and
# trade mark signs, and the replacement character that stands in for bad text.
set(QV_FONT_CHARACTERS "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+20AC,U+2122,U+FFFD")

function(qv_cut_fonts dir)
  find_program(qv_python3 python3 HINTS /usr/bin NO_CACHE NO_CMAKE_FIND_ROOT_PATH)
  set(qv_fonttools_missing 1)
  if(qv_python3)
    execute_process(COMMAND ${qv_python3} -c "import fontTools.subset" RESULT_VARIABLE qv_fonttools_missing
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(qv_fonttools_missing)
    message(STATUS "No python3 with fontTools (python3-fonttools): the cut-down fonts are not made")
    set(QV_FONTS_CUT FALSE PARENT_SCOPE)
    return()
  endif()
  set(outputs)
  foreach(face DejaVuSans DejaVuSans-Bold)
    set(out ${dir}/${face}.ttf)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${qv_python3} -m fontTools.subset ${QV_FONT_SOURCE_DIR}/${face}.ttf --unicodes=${QV_FONT_CHARACTERS}
              --layout-features= --no-hinting --drop-tables+=FFTM,GPOS,GSUB,GDEF,kern --output-file=${out}
      DEPENDS ${QV_FONT_SOURCE_DIR}/${face}.ttf ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMENT "Cutting ${face} down to the game's characters")
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(fonts ALL DEPENDS ${outputs})
  set(QV_FONTS_CUT TRUE PARENT_SCOPE)
endfunction()
