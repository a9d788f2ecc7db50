# The literal references: the tests hold the fast code to them and the benches time both, so they
# build with either (and need no GoogleTest). Headers by folder: "discovery/literal_search.h".
set(references ${CMAKE_CURRENT_LIST_DIR})

add_library(discovery_reference STATIC ${references}/discovery/literal_search.cpp ${references}/discovery/fixture.cpp)
target_include_directories(discovery_reference PUBLIC ${references})
target_link_libraries(discovery_reference PUBLIC discovery)

add_library(scanner_reference STATIC ${references}/scanner/direct_search.cpp)
target_include_directories(scanner_reference PUBLIC ${references})
target_link_libraries(scanner_reference PUBLIC scanner)

add_library(classifier_reference STATIC ${references}/classifier/literal.cpp ${references}/classifier/world.cpp)
target_include_directories(classifier_reference PUBLIC ${references})
target_link_libraries(classifier_reference PUBLIC classifier)

# Header-only ones.
add_library(ontology_reference INTERFACE)
target_include_directories(ontology_reference INTERFACE ${references})
target_link_libraries(ontology_reference INTERFACE ontology)

add_library(prosite_compare_reference INTERFACE)
target_include_directories(prosite_compare_reference INTERFACE ${references})
target_link_libraries(prosite_compare_reference INTERFACE prosite_compare)
