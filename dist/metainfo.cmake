# metainfo.cmake: writes the software centres' description of the game from its template.
# cmake -DENTRADA=template -DSALIDA=file [-DWEB=https://...] -P metainfo.cmake
# With WEB, the game's web page, the description names it and shows the README's pictures,
# published under WEB/doc/.
set(TARVICO_WEB "")
if(WEB)
  string(REGEX REPLACE "/+$" "" WEB "${WEB}")
  set(TARVICO_WEB "  <url type=\"homepage\">${WEB}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>The title screen: a click brings up the menu</caption>
      <image>${WEB}/doc/titulo.png</image>
    </screenshot>
    <screenshot>
      <caption>The menu: a person or the computer for each colour, alone or in teams</caption>
      <image>${WEB}/doc/menu.png</image>
    </screenshot>
    <screenshot>
      <caption>A match in play</caption>
      <image>${WEB}/doc/partida.png</image>
    </screenshot>
    <screenshot>
      <caption>The victory screen</caption>
      <image>${WEB}/doc/victoria.png</image>
    </screenshot>
  </screenshots>
")
endif()
configure_file("${ENTRADA}" "${SALIDA}" @ONLY)
