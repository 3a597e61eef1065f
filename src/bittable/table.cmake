target_sources(bittable PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/table_listing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_files.cpp
)
