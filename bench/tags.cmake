# Tagged JPEGs and MP3s for tags_bench.sh.
add_executable(tag_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/tag_fixtures.cpp)
target_include_directories(tag_fixtures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tag_fixtures PRIVATE Qt6::Gui PkgConfig::EXIV2 PkgConfig::TAGLIB)
set_target_properties(tag_fixtures PROPERTIES AUTOMOC OFF)
