# Writes FOLDER/manifest.txt from LIST (one content path a line, as the build knows the content):
# the game reads it instead of listing folders. Fails the build when a listed file is not in FOLDER.
#   cmake -DFOLDER=... -DLIST=... -P content_manifest.cmake
file(STRINGS ${LIST} files)
list(SORT files)
set(text "")
foreach(file ${files})
    if(NOT EXISTS ${FOLDER}/${file})
        message(FATAL_ERROR "The content file ${file} is missing from ${FOLDER}")
    endif()
    string(APPEND text "${file}\n")
endforeach()
file(WRITE ${FOLDER}/manifest.txt "${text}")
