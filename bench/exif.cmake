# Reads the date taken of every JPEG file of a folder; timed by exif_dates.sh.
add_executable(exif_dates ${CMAKE_CURRENT_SOURCE_DIR}/exif_dates.cpp)
target_link_libraries(exif_dates PRIVATE exif)
