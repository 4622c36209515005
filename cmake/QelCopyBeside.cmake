# qel_copy_beside(<target> <file> <folder>): <target>, built with everything, copies <file> into
# <folder> whenever the file changes. A copy made when a program links misses an edit of the file
# alone: the next build links nothing, and the game starts with the old copy.
function(qel_copy_beside target file folder)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${folder}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${folder}/${name}
    DEPENDS ${file}
    COMMENT "Copying ${name} into ${folder}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${folder}/${name})
endfunction()
