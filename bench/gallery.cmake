# Nimbora's copy of all years beside `cp -r` of the same files, in one run.
kordavo_add_bench(bench_gallery
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gallery_bench.cpp
  LIBS kordavo_gallery)
