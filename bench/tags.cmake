# Tagged JPEGs and MP3s for tags_bench.sh.
add_executable(tag_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/tag_fixtures.cpp)
target_include_directories(tag_fixtures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tag_fixtures PRIVATE Qt6::Gui PkgConfig::EXIV2 PkgConfig::TAGLIB)
set_target_properties(tag_fixtures PROPERTIES AUTOMOC OFF)

# A keystroke to the refreshed preview over 10,000 tagged MP3s, the tags cached.
add_executable(window_tags_bench ${CMAKE_CURRENT_SOURCE_DIR}/window_tags_bench.cpp)
target_include_directories(window_tags_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(window_tags_bench PRIVATE ui workflow Qt6::Test benchmark::benchmark PkgConfig::EXIV2 PkgConfig::TAGLIB)
