# The window icon of a program: the menu entry's own pictures
# (app/menuentry.h), packaging/icons/PROGRAM-SIZE.png, built into the
# program as the resources :/icons/PROGRAM-SIZE.png.
function(add_window_icons program)
  set(icons)
  foreach(size 16 32 48 64 128 256)
    list(APPEND icons ${PROJECT_SOURCE_DIR}/packaging/icons/${program}-${size}.png)
  endforeach()
  qt_add_resources(${program} menuentryicons PREFIX /icons BASE ${PROJECT_SOURCE_DIR}/packaging/icons
    FILES ${icons})
endfunction()
